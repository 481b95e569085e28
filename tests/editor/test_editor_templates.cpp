// The report editor's template commands and the hand-over of a template
// into the report.
#include <QtTest>

#include "tests/support/editorcommands.h"

class TestEditorTemplates : public SessionTest {
    Q_OBJECT

private slots:
    void templateCommands() {
        Editor e;
        // The template manager (templates::OpenTemplatePicker / OpenTemplateStore)
        // opens after the description page has been brought up.

        StoreOthersReport(e);
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.Buttnmbzr_Click();  // the command invoked while not editing
        QCOMPARE(env.lastMessage(), QString("请在可编辑状态载入模板"));
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(e.w.Opening().ViewSytle, 1);

        // The manager opens over the description page; closed, it hands nothing over.
        int opened = 0;
        const auto closeManager = [&e, &opened](QWidget* manager) {
            ++opened;
            QCOMPARE(e.w.Opening().ViewSytle, 0);
            static_cast<QDialog*>(manager)->reject();
        };
        e.w.ButtnNew_Click();
        OnModal("FrmMBmanager", closeManager);
        e.w.Buttnmbzr_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(e.w.Opening().ViewSytle, 0);
        QCOMPARE(opened, 1);

        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        OnModal("FrmMBmanager", closeManager);
        e.click("ButtnSwmb");
        QCOMPARE(e.w.Opening().ViewSytle, 0);
        QCOMPARE(opened, 2);
        CancelModalChecks();

        // Without qx6 the command does nothing.
        core::Mmain().UserRights.qx[5] = false;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.ButtnSwmb_Click();
        QCOMPARE(e.w.Opening().ViewSytle, 1);
        QCOMPARE(env.messages.size(), 1);
    }

    void templateHandOver() {
        Editor e;
        e.w.ButtnNew_Click();
        editor::TakeTemplate(e.w, "肝脏", "描述一", "结论一");
        QCOMPARE(e.text("Combopart"), QString("肝脏"));
        QCOMPARE(e.text("Text15"), QString("描述一"));
        QCOMPARE(e.text("Text16"), QString("结论一"));
        editor::TakeTemplate(e.w, "胆囊", "描述二", "结论二");
        QCOMPARE(e.text("Combopart"), QString("肝脏,胆囊"));
        QCOMPARE(e.text("Text15"), QString("描述一\r\n\r\n描述二"));
        QCOMPARE(e.text("Text16"), QString("结论一\r\n结论二"));
    }
};

QTEST_MAIN(TestEditorTemplates)
#include "test_editor_templates.moc"
