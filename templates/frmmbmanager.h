#pragma once
#include <QString>
#include <optional>

class QWidget;

// The template manager, opened three ways: from the main window's 模板管理,
// from the editor's 载入模板 (hands a template back) and from its 设为模板
// (a new template from the editor's texts).
namespace templates {

// A template handed back to the editor.
struct PickedTemplate {
    QString part;
    QString description;
    QString conclusion;
};

// The main window's 模板管理.
void OpenTemplateManager(QWidget* opener);
// 载入模板 (OpenStatus "load"): the template taken with its 载入模板 button, or
// nothing when the manager closed without one.
std::optional<PickedTemplate> OpenTemplatePicker(QWidget* opener);
// 设为模板: a new template prepared with the editor's description and
// conclusion (Savebj "insert").
void OpenTemplateStore(QWidget* opener, const QString& description, const QString& conclusion);

}  // namespace templates
