#pragma once
// Permission checks as an ordinary user sees them, also when the tests run as
// root (who may write every file): while a Fremder_Nutzer lives, a root
// process acts with the effective user and group 65534 and gets its rights
// back when the object goes out of scope. For any other user nothing changes.
// Files and folders the stretch must reach need rights for others.
#include <sys/types.h>
#include <unistd.h>

namespace rir::test {

inline constexpr uid_t kFremderNutzer = 65534;
inline constexpr gid_t kFremdeGruppe = 65534;

class Fremder_Nutzer {
public:
    Fremder_Nutzer() {
        if (::geteuid() != 0) return;
        // The group first: once the user is changed, the group can no longer be.
        if (::setegid(kFremdeGruppe) != 0) return;
        if (::seteuid(kFremderNutzer) != 0) {
            (void)::setegid(0);
            return;
        }
        aktiv_ = true;
    }
    ~Fremder_Nutzer() {
        if (!aktiv_) return;
        (void)::seteuid(0);
        (void)::setegid(0);
    }
    Fremder_Nutzer(const Fremder_Nutzer&) = delete;
    Fremder_Nutzer& operator=(const Fremder_Nutzer&) = delete;

    // True while a root process acts as the other user.
    bool aktiv() const { return aktiv_; }

private:
    bool aktiv_ = false;
};

} // namespace rir::test
