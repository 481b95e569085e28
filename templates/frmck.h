#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace templates {

// 词库维护: the vocabulary (table zymc): a term and an optional keyword; the
// keyword "V" makes the term a quick button of the report editor, and any
// keyword is searched by the editor's suggestions.
class Frmck : public catalogues::CatalogueWindow {
    Q_OBJECT
public:
    explicit Frmck(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;  // 专业词汇
    QLineEdit* Text2 = nullptr;  // 关键词, empty stored as Null

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    bool ReadInserted(int key, QStringList* cells, qlonglong* rowData) override;
    void AfterEmptyList() override;
};

// Opens the vocabulary window modally.
void OpenFrmck(QWidget* opener);

}  // namespace templates
