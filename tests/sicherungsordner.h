#pragma once
// Where a write in place keeps the old content of its file: while a
// Sicherungsordner_im_Test lives, the user's data folder is `basis` (made
// open to every user, so another user's writes reach it too); the previous
// setting comes back when it goes.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace rir::test {

class Sicherungsordner_im_Test {
public:
    explicit Sicherungsordner_im_Test(const std::filesystem::path& basis) : basis_(basis) {
        if (const char* t = std::getenv("XDG_DATA_HOME")) vorher_ = t;
        std::filesystem::create_directories(basis);
        std::filesystem::permissions(basis, std::filesystem::perms::all);
        ::setenv("XDG_DATA_HOME", basis.c_str(), 1);
    }
    ~Sicherungsordner_im_Test() {
        if (vorher_) ::setenv("XDG_DATA_HOME", vorher_->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }
    Sicherungsordner_im_Test(const Sicherungsordner_im_Test&) = delete;
    Sicherungsordner_im_Test& operator=(const Sicherungsordner_im_Test&) = delete;

    // The folder of the copies and notes (made by the first write in place).
    std::filesystem::path ordner() const { return basis_ / "RIRazer" / "Sicherungen"; }
    // What it holds (nothing when it was never made).
    int eintraege() const {
        std::error_code f;
        int n = 0;
        for (std::filesystem::directory_iterator i(ordner(), f), ende; !f && i != ende; i.increment(f)) ++n;
        return n;
    }

private:
    std::filesystem::path basis_;
    std::optional<std::string> vorher_;
};

} // namespace rir::test
