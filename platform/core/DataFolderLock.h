#pragma once
#include <string>

namespace Platform {

// The data folder has one writer at a time: the copy of the game that holds an advisory
// lock (flock) on a file in it. A copy that finds the folder taken plays without saving;
// the lock goes with the process, however it ends.
class DataFolderLock {
public:
    enum class Result {
        Writer,  // this copy writes the folder
        InUse,   // another copy holds it: this one writes nothing there
        Unlocked // the lock file can't be made; writes go ahead unguarded
    };
    // "<product name>.lock".
    static std::string FileName();

    // Takes the lock on `folder` (created when missing); as the writer, also deletes the
    // temporaries of writers that died mid-write. `error` tells why when not the writer.
    static Result Take(const std::string& folder, std::string& error);
    static void Release();
    // False while another copy holds the folder this copy tried to take.
    static bool writesAllowed();
};

} // namespace Platform
