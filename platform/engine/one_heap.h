#pragma once

namespace eng {

// Has every thread of the process allocate from one heap. Called first thing in main, before any
// thread is made: glibc otherwise gives each thread that allocates an arena of its own, and
// memory freed in one is never reused by another. In a window (the graphics driver draws with a
// thread per core, the game's data is read and its sounds converted on a worker) the process
// kept some 11 MiB more that way, and went on growing for the first minutes of play; with one
// heap it is flat from the first minute on. Does nothing where the C library has no arenas.
void use_one_heap();

} // namespace eng
