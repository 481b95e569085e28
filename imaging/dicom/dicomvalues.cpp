/*
 * Checks text values against the limits of four DICOM value representations and words the refusal
 * of a failed one. LO, SH and PN share one scan for characters and byte length, after which PN
 * also counts its delimiters; AE has its own scan because it is measured in characters after
 * trimming. Each check returns the first problem it meets, so the order of the tests decides which
 * message a user sees.
 */
#include "imaging/dicom/dicomvalues.h"

#include <QStringList>

namespace imaging {

namespace {

bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

// The rules the string representations share: whole characters, no control
// character, no backslash, at most limit bytes.
VrProblem StringProblem(const QString& value, int limit) {
    // Tested before the byte count, because toUtf8() would put a replacement character in place of
    // a lone surrogate half.
    if (!value.isValidUtf16()) return VrProblem::BrokenText;
    for (const QChar c : value) {
        if (IsControl(c)) return VrProblem::ControlCharacter;
        if (c == u'\\') return VrProblem::Backslash;
    }
    // With a limit of 64, 21 Chinese characters of three bytes each (63) pass and 22 (66) fail.
    if (value.toUtf8().size() > limit) return VrProblem::TooLong;
    return VrProblem::None;
}

}  // namespace

VrProblem LongStringProblem(const QString& value) { return StringProblem(value, kLongStringLimit); }

VrProblem ShortStringProblem(const QString& value) { return StringProblem(value, kShortStringLimit); }

VrProblem PersonNameProblem(const QString& value) {
    if (const VrProblem p = StringProblem(value, kPersonNameLimit); p != VrProblem::None) return p;
    // Up to three component groups (alphabetic, ideographic, phonetic) of up
    // to five components each.
    const QStringList groups = value.split(u'=');
    if (groups.size() > 3) return VrProblem::NameDelimiters;
    // Four "^" separate five components, so "A^B^C^D^E" passes and one more "^" fails.
    for (const QString& group : groups)
        if (group.count(u'^') > 4) return VrProblem::NameDelimiters;
    return VrProblem::None;
}

VrProblem AeTitleProblem(const QString& value) {
    const QString title = value.trimmed();
    if (title.isEmpty()) return VrProblem::Blank;
    for (const QChar c : title) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || IsControl(c)) return VrProblem::ControlCharacter;
        if (c == u'\\') return VrProblem::Backslash;
        if (c.unicode() > 0x7E) return VrProblem::Repertoire;
    }
    // The loop has left only ASCII, so size() is the byte count too: 16 pass, 17 fail.
    if (title.size() > kAeTitleLimit) return VrProblem::TooManyCharacters;
    return VrProblem::None;
}

QString VrProblemText(const QString& field, VrProblem problem, int limit) {
    switch (problem) {
        case VrProblem::None: return {};
        case VrProblem::TooLong:
            return QStringLiteral("%1不能超过%2个字节（一个汉字占3个字节）").arg(field).arg(limit);
        case VrProblem::TooManyCharacters: return QStringLiteral("%1不能超过%2个字符").arg(field).arg(limit);
        case VrProblem::ControlCharacter: return QStringLiteral("%1不能含有控制字符（如制表符、换行符）").arg(field);
        case VrProblem::Backslash: return QStringLiteral("%1不能含有“\\”").arg(field);
        case VrProblem::NameDelimiters:
            return QStringLiteral("%1最多含有两个“=”，每部分最多含有四个“^”").arg(field);
        case VrProblem::Repertoire:
            return QStringLiteral("%1只能含有英文字母、数字、空格和英文符号").arg(field);
        case VrProblem::Blank: return QStringLiteral("%1不能为空").arg(field);
        case VrProblem::BrokenText: return QStringLiteral("%1含有无效字符").arg(field);
    }
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace imaging
