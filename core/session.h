#pragma once
#include <QString>
#include <array>

// Process-wide state that every window reads: the hospital, the signed-in
// user and their rights, the skin.
namespace core {

// Rights qx1..qx8 of the signed-in user; Right(n) with n = 1..8.
struct UserRightsSet {
    std::array<bool, 8> qx{};
    bool Right(int n) const { return n >= 1 && n <= 8 && qx[n - 1]; }
};

class SkinHelperObject;  // core/skin/skinhelper.h

struct MainState {
    QString HospitalName;
    QString CurrentUserId;
    QString CurrentUserName;
    UserRightsSet UserRights;
    int CurrentSkinId = 1;
    SkinHelperObject* SkinHelper = nullptr;
};

MainState& Mmain();

// Shorthand for the rights checks windows make at load.
inline bool HasRight(int n) { return Mmain().UserRights.Right(n); }

}  // namespace core
