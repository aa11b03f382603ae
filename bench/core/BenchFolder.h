// A temporary application folder for a benchmark: data/Tallyro.db (empty
// until opened), Logs; removed when the program ends. Making it current sets
// the application folder the core works in.
#pragma once
#include <string>

class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string DatabasePath() const;
    void MakeCurrent() const;

private:
    std::string dir_;
};
