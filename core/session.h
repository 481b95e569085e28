#pragma once
#include <QString>
#include <array>

// Process-wide state that every window reads: the hospital, the signed-in
// user and their rights, the skin.
namespace core {

// The eight rights of a user, stored as qx1 to qx8.
enum class UserRight : int {
    ViewAndPrint = 1,        // view and print reports
    EditOwnReports = 2,      // new reports, change one's own
    EditOthersReports = 3,   // change and delete other users' reports
    LiveVideo = 4,           // live video
    BaseData = 5,            // departments, physicians, users and the other base data
    TemplatesAndWords = 6,   // templates and vocabulary
    QueryAndStatistics = 7,  // query and statistics
    DataMaintenance = 8,     // backup, restore and clearing
};

// Rights qx1..qx8 of the signed-in user; Right(n) with n = 1..8.
struct UserRightsSet {
    std::array<bool, 8> qx{};
    bool Right(int n) const { return n >= 1 && n <= 8 && qx[n - 1]; }
    bool Right(UserRight r) const { return Right(static_cast<int>(r)); }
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
inline bool HasRight(UserRight r) { return Mmain().UserRights.Right(r); }

}  // namespace core
