#pragma once
#include <array>

#include "core/window/cataloguewindow.h"
#include "core/tables/user.h"

class QCheckBox;
class QLabel;
class QLineEdit;
namespace platform { class LineControl; }

namespace catalogues {

// 用户管理: the users (table user) with their eight rights. The built-in user
// "admin" is neither changed nor deleted here; the password is never shown,
// a new user has none and an update leaves it alone.
class FrmJCdoctor : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmJCdoctor(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;  // 用户代号
    QLineEdit* Text2 = nullptr;  // 用户姓名
    platform::PictureBox* Picqx = nullptr;
    // Checkqx1 to Checkqx8: element k is right k + 1.
    std::array<QCheckBox*, 8> Checkqx{};

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    void ShowLoadedRow(int row) override;
    void ClearFields() override;
    void SetFieldsEnabled(bool enabled) override;
    bool RefuseChange(bool deleting) override;
    void SelectionChanged() override;
    void AfterNew() override;

private:
    void buildRights();
    core::UserRightsSet ticked() const;
    void showRights(const core::UserRightsSet& rights);
    core::UserRightsSet loadedRights_;  // of the first listed user, shown after the load
};

// Opens the users window modally, centred on its owner.
void OpenFrmJCdoctor(QWidget* opener);

}  // namespace catalogues
