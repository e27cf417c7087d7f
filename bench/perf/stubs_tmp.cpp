/*
 * Row functions that measure nothing, print nothing and return 0.
 */
namespace perf {
int pref_read_row() {
    return 0;
}
int pref_write_row() {
    return 0;
}
int objects_row() {
    return 0;
}
int cold_start_floor() {
    return 0;
}
} // namespace perf
