#pragma once
#include <QString>
#include <QStringList>

#include "core/data/database.h"

// The table zymc: vocabulary terms in id order. A term whose keyword is "V"
// (or "v") is a quick button of the report editor.
namespace core {

enum ZymcColumn : int {
    kZymcId = 0,       // key and order of the term
    kZymcName = 1,     // the term
    kZymcKeyword = 2,  // fl: keyword or Null
};

// Readers, in id order (a Null name reads as "").
// The captions of the quick buttons: the terms with keyword "V".
Result<QStringList> ReadQuickButtonCaptions();
// The terms whose name or keyword contains the text, matched literally (%, _
// and \ are escaped).
Result<QStringList> ReadTermNamesContaining(const QString& text);

// Writers.
QueryResult ClearZymc();

// The terms window's list, in stored order: id, term and keyword.
ListRows ListTerms();
struct Term {
    QString id;       // as stored, in text
    QString name;
    QString keyword;  // "" for Null
};
// The term of one id.
Result<Term> ReadTerm(int termId);
// A new term; an empty keyword is stored as Null. The database assigns id
// (LastInsertKey right after).
QueryResult InsertTerm(const QString& name, const QString& keyword);
QueryResult UpdateTerm(int termId, const QString& name, const QString& keyword);
QueryResult DeleteTerm(int termId);

}  // namespace core
