// Screenshots of the catalogue and template windows on a small sample of rows.
//   catalogue_shots <output folder>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <functional>
#include <memory>

#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbpart.h"
#include "tests/support/testenv.h"

namespace {
// Loads the window before showing it, so that its rows are in place for the picture, and closes it
// afterwards. The caller keeps ownership.
void shoot(QApplication& app, catalogues::CatalogueWindow& w, const QString& file) {
    w.Load();
    w.show();
    // Showing a window only queues its layout and paint work; several rounds also handle events
    // that earlier ones post.
    for (int i = 0; i < 20; ++i) app.processEvents();
    // The window with its frame-less client area, as the screen shows it.
    w.grab().save(file);
    w.close();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder. A folder that is named must
    // exist, since saving a picture does not create one.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    TestEnv env;
    // A session user with every right, set before the first window is built.
    core::Mmain().CurrentUserId = "admin";
    core::Mmain().CurrentUserName = "管理员";
    core::Mmain().UserRights.qx.fill(true);
    core::ApplySkinPalette(1);
    // Rows go in before the window that lists them is loaded, here and below.
    env.sql("insert into section values ('1', '内科'), ('2', '外科'), ('3', '妇产科'), ('4', '儿科')");
    env.sql("insert into \"user\" values ('zhang', '张医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0),"
            " ('li', '李医生', NULL, 1, 1, 1, 1, 1, 1, 1, 1)");
    {
        // The block destroys each window before the next rows are inserted and the next window is
        // built.
        catalogues::FrmJCsection w;
        shoot(app, w, out + "/catalogue-departments.png");
    }
    {
        catalogues::FrmJCdoctor w;
        shoot(app, w, out + "/catalogue-users.png");
    }
    env.sql("insert into checkjs values ('01', '胆囊炎'), ('02', '肝囊肿待查'), ('03', '腹痛原因待查')");
    // Physician d3 names department 9, which is none of the four above, so the picture also has a
    // row with an empty department.
    env.sql("insert into doctor values ('d1', '王医生', '1'), ('d2', '赵医生', '2'), ('d3', '钱医生', '9')");
    {
        catalogues::FrmJCsmjs w;
        shoot(app, w, out + "/catalogue-diagnoses.png");
    }
    {
        catalogues::FrmJCbgdc w;
        shoot(app, w, out + "/catalogue-physicians.png");
    }
    {
        catalogues::Frmbgxm w;
        shoot(app, w, out + "/catalogue-itemnames.png");
    }
    env.sql("insert into bodypart (partname) values ('肝脏'), ('胆囊'), ('肾脏'), ('甲状腺')");
    // The second value is the number the database gave the part, counted in the order of the
    // insert above: 1 is 肝脏, 2 is 胆囊, 3 is 肾脏. 甲状腺 stays without a category. Reordering the parts
    // would move the categories.
    env.sql("insert into assortpart (assortname, partid) values ('肝囊肿', 1), ('脂肪肝', 1), ('胆结石', 2), ('肾结石', 3)");
    env.sql("insert into zymc (name, fl) values ('无回声', 'V'), ('低回声', 'V'), ('强回声', 'V'), ('边界清晰', NULL)");
    {
        templates::FrmMBpart w;
        shoot(app, w, out + "/catalogue-bodyparts.png");
    }
    {
        templates::FrmMBassort w;
        shoot(app, w, out + "/catalogue-categories.png");
    }
    {
        templates::Frmck w;
        shoot(app, w, out + "/catalogue-vocabulary.png");
    }
    return 0;
}
