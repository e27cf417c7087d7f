// The preference store's reader: any database file is either read, or moved aside whole and
// replaced by a fresh store; either way the store takes a write and keeps it.
#include "fuzz/fuzz_input.h"
#include "platform/engine/log.h"
#include "platform/store/database.h"
#include "platform/store/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Scratch scratch;
    const std::filesystem::path file = scratch.fresh() / "driftwell.db";
    const std::string_view input = fuzz::bytes(data, size);
    fuzz::write_bytes(file, input);

    eng::Log log;
    log.set_echo(false);
    {
        eng::Database db(file, log);
        eng::PrefsStore prefs(db, log);
        if (db.moved_aside()) {
            fuzz::require(fuzz::read_bytes(*db.moved_aside()) == input, "moved aside whole");
            fuzz::require(prefs.all().empty(), "a fresh store starts with defaults");
        }
        prefs.set_int("fuzz.written", 7);
        fuzz::require(prefs.get_int("fuzz.written") == 7, "a write is read back at once");
        if (!db.persistent()) return 0;
        fuzz::require(db.flush(), "a usable store takes a write");
    }
    eng::Database db(file, log);
    eng::PrefsStore prefs(db, log);
    fuzz::require(!db.moved_aside(), "a store the program wrote is never damaged");
    fuzz::require(prefs.get_int("fuzz.written") == 7, "the write reached the file");
    return 0;
}
