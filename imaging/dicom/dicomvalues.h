#pragma once
#include <QString>

// The rules of the DICOM value representations our files and associations
// use, as plain functions: a value that breaks one is refused before it is
// counted, written or sent. Lengths are counted in bytes of the file's
// character set (UTF-8, "ISO_IR 192"), as validators and archives count them.
namespace imaging {

// What is wrong with a value.
enum class VrProblem {
    None,
    TooLong,           // more bytes than the representation holds
    TooManyCharacters, // AE: more than 16 characters
    ControlCharacter,  // a control character (tab, line break, escape ...)
    Backslash,         // "\" would split the value into several
    NameDelimiters,    // PN: more than two "=" or more than four "^" in a group
    Repertoire,        // AE: a character outside the default repertoire
    Blank,             // AE: empty or blanks only
    BrokenText,        // a half of a surrogate pair: no character at all
};

// Longest value of each representation in bytes (AE: characters, all ASCII).
constexpr int kLongStringLimit = 64;   // LO
constexpr int kShortStringLimit = 16;  // SH
constexpr int kPersonNameLimit = 64;   // PN, what the validators take for the whole name
constexpr int kAeTitleLimit = 16;      // AE

// LO (long string): patient id, institution.
VrProblem LongStringProblem(const QString& value);
// SH (short string): study id.
VrProblem ShortStringProblem(const QString& value);
// PN (person name): patient name.
VrProblem PersonNameProblem(const QString& value);
// AE (application entity title): the receiver's title, sent as both titles.
// Leading and trailing blanks do not count, as the standard has it.
VrProblem AeTitleProblem(const QString& value);

// The refusal of a value, naming the field: "姓名不能含有控制字符" ... The
// caller adds what the user is to do ("，请重新输入"). limit is the
// representation's limit, for TooLong and TooManyCharacters.
QString VrProblemText(const QString& field, VrProblem problem, int limit);

}  // namespace imaging
