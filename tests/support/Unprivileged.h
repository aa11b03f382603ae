// File permissions as an ordinary user meets them. Root may write whatever
// the permission bits say, so while one of these lives a test run as root
// acts with the effective ids of "nobody" (65534); an ordinary user's test
// needs no change. The folder given is opened for reading to everyone, so
// that "nobody" can reach the files the test set up.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>

class AsUnprivileged {
public:
    explicit AsUnprivileged(const std::string& folder) {
        std::error_code ec;
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                         std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::replace, ec);
        if (geteuid() != 0) return;
        switched_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
        EXPECT_TRUE(switched_) << "cannot act as an ordinary user";
    }
    ~AsUnprivileged() {
        if (!switched_) return;
        // The saved ids are still root's, so the test gets them back.
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
    AsUnprivileged(const AsUnprivileged&) = delete;
    AsUnprivileged& operator=(const AsUnprivileged&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};
