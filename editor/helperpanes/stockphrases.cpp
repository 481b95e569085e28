/*
 * Trims stock phrases and stores them through the cyms table calls, and keeps the category
 * captions as ms<index> keys of the options file.
 */
#include "editor/helperpanes/stockphrases.h"

#include "core/tables/cyms.h"
#include "core/data/inifile.h"
#include "platform/programfolder.h"

namespace editor {

// Only the space character is cut, so tabs and line breaks stay; text of blanks alone gives an
// empty string.
QString TrimBlanks(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return text.mid(a, b - a);
}

core::DbStatus StorePhrase(int category, int row, int col, const QString& text) {
    const QString stored = TrimBlanks(text);
    const core::DbStatus r = core::WriteCymsText(category, row, col, stored);
    // Only the cells of the eight categories get a row of their own.
    if (r.errorNumber != 0 || category < 1 || category > kPhraseCategoryCount || row < 0 || col < 0) return r;
    // Reached only after the write above succeeded; both calls get the same trimmed text.
    return core::AddCymsCellIfMissing(category, row, col, stored);
}

QString ReadCategoryCaption(int index) {
    return core::ReadIniValue("system", "ms" + QString::number(index), "", platform::OptionsFile());
}

bool WriteCategoryCaption(int index, const QString& caption) {
    return core::WriteIniValue("system", "ms" + QString::number(index), caption, platform::OptionsFile());
}

}  // namespace editor
