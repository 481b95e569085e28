#pragma once
#include <QString>

#include "core/data/database.h"

// The table zymc: vocabulary terms in id order. A term whose keyword is "V"
// (or "v") is a quick button of the report editor.
namespace core {

enum ZymcColumn : int {
    kZymcId = 0,       // key and order of the term
    kZymcName = 1,     // the term
    kZymcKeyword = 2,  // fl: keyword or Null
};

// Readers: whole rows in id order.
QueryResult QueryQuickButtonTerms();  // keyword "V"
// Terms whose name or keyword contains the text, matched literally (%, _
// and \ are escaped).
QueryResult QueryTermsContaining(const QString& text);

// Writers.
QueryResult ClearZymc();

}  // namespace core
