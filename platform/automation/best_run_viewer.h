#pragma once

namespace eng {

// What the game's screens may ask of the replays kept for the player: whether there is a best
// run of the mode being played to watch, and to watch it. While the player plays, watching ends
// the scene being played, which counts as a run like any other; while a replay is shown, the
// program's viewer answers as the played run did and asking again does nothing.
class BestRunViewer {
  public:
    virtual ~BestRunViewer() = default;
    virtual bool best_run_kept() const = 0;
    virtual void watch_best_run() = 0;
};

// Where no replays are kept: there is never a best run to watch.
class NoBestRun : public BestRunViewer {
  public:
    bool best_run_kept() const override { return false; }
    void watch_best_run() override {}
};

} // namespace eng
