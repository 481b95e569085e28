/*
 * Registers substitutes in Qt's process-wide font table, so the rest of the code can go on asking
 * for the designed family names. Widgets and printing share the table, which is why it is filled
 * before fonts are used.
 */
#include "platform/fonts.h"

namespace platform {

void InstallFontSubstitutions() {
    const QString song = QStringLiteral("AR PL UMing CN");
    const QString hei = QStringLiteral("WenQuanYi Zen Hei");
    for (const char* name : {"宋体", "新宋体", "SimSun", "NSimSun"}) QFont::insertSubstitution(QString::fromUtf8(name), song);
    for (const char* name : {"黑体", "SimHei"}) QFont::insertSubstitution(QString::fromUtf8(name), hei);
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

}  // namespace platform
