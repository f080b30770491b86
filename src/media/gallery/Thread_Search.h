#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "media/gallery/ThreadedJob.h"

// A name search below a folder on a worker: depth-first, each folder's matching sub-folders and
// files before those of its sub-folders. Names are matched in-process against "*pattern*" ('*'
// any run, '?' one character); symbolic links are neither listed nor followed, folders that
// cannot be read are skipped, and the walk stops kMaxDepth folders down.
class Thread_Search : public ThreadedJob {
public:
    static constexpr int kMaxDepth = 32;

    Thread_Search(std::string sPath, const std::string& sSearchpattern);
    ~Thread_Search() override;

    std::vector<std::string> Result() const;
    void Result(std::vector<std::string> result);
    // The paths found since the last call; each found path is handed out once.
    std::vector<std::string> GetLastResults();
    void SearchIn(const std::string& sPath, const std::string& sSearchpattern);

    // Whether the whole name matches the wildcard pattern.
    static bool Matches(const std::string& name, const std::string& pattern);

protected:
    void ThreadFunction() override;

private:
    void SearchIn(const std::string& sPath, const std::string& sSearchpattern, int depth);

    std::string _sPath;
    std::string _sSearchPattern;
    mutable std::mutex _tResultHandle;
    std::vector<std::string> _tResult;
};
