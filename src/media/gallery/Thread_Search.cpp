/*
 * Walks a folder tree on the worker and collects the paths whose names match a wildcard pattern.
 * SearchIn gathers one folder's entries without the lock, appends them to the shared list under
 * it, then descends. Another thread can drain that list with GetLastResults while the walk is
 * still going on.
 */
#include "media/gallery/Thread_Search.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The added stars make it a "contains" search: "cat" becomes "*cat*", and an empty pattern matches
// every name.
Thread_Search::Thread_Search(std::string sPath, const std::string& sSearchpattern)
    : _sPath(std::move(sPath)), _sSearchPattern("*" + sSearchpattern + "*") {}

// The worker reads the members, so it must end before they go.
Thread_Search::~Thread_Search() { Abort(); }

std::vector<std::string> Thread_Search::Result() const {
    std::lock_guard lock(_tResultHandle);
    return _tResult;
}

void Thread_Search::Result(std::vector<std::string> result) {
    std::lock_guard lock(_tResultHandle);
    _tResult = std::move(result);
}

std::vector<std::string> Thread_Search::GetLastResults() {
    std::lock_guard lock(_tResultHandle);
    std::vector<std::string> copy;
    // The swap empties the shared list under the same lock, so no path falls between the copy and
    // the clearing.
    copy.swap(_tResult);
    return copy;
}

void Thread_Search::ThreadFunction() { SearchIn(_sPath, _sSearchPattern); }

void Thread_Search::SearchIn(const std::string& sPath, const std::string& sSearchpattern) { SearchIn(sPath, sSearchpattern, 0); }

void Thread_Search::SearchIn(const std::string& sPath, const std::string& sSearchpattern, int depth) {
    if (StopRequested() || depth > kMaxDepth) return;
    std::vector<std::string> folders, foundFolders, foundFiles;
    std::error_code error;
    for (fs::directory_iterator it(sPath, error), end; !error && it != end; it.increment(error)) {
        // A stop here drops this folder's matches gathered so far; those of earlier folders stay
        // in the list.
        if (StopRequested()) return;
        std::error_code kindError;
        // symlink_status describes the link itself, so a link fails both tests below and a loop of
        // links cannot trap the walk.
        const fs::file_status status = it->symlink_status(kindError);
        if (kindError) continue;
        const std::string name = it->path().filename().string();
        if (fs::is_directory(status)) {
            folders.push_back(it->path().string());
            if (Matches(name, sSearchpattern)) foundFolders.push_back(it->path().string());
        } else if (fs::is_regular_file(status) && Matches(name, sSearchpattern)) {
            foundFiles.push_back(it->path().string());
        }
    }
    {
        // One lock covers both appends, so a poll sees a folder's matches together.
        std::lock_guard lock(_tResultHandle);
        _tResult.insert(_tResult.end(), foundFolders.begin(), foundFolders.end());
        _tResult.insert(_tResult.end(), foundFiles.begin(), foundFiles.end());
    }
    for (const std::string& folder : folders) SearchIn(folder, sSearchpattern, depth + 1);
}

bool Thread_Search::Matches(const std::string& name, const std::string& pattern) {
    // Greedy with one back-track point: linear in practice and never recursive.
    std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // Lets the last star swallow one more character and retries. For "*ab*" and "aab", the
            // 'b' fails at n = 1, so mark becomes 1 and matching "ab" from there succeeds.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
