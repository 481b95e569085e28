/*
 * Builds the two writes on Study; the report key is bound as decimal text because Status holds
 * text.
 */
#include "core/tables/study.h"

namespace core {

QueryResult ReleaseStudiesOfReport(qlonglong reportKey) {
    return ExecuteStatement(QStringLiteral("update Study set Status = Null where Status = ?"),
                            {QString::number(reportKey)});
}

QueryResult ClearStudies() { return ExecuteStatement(QStringLiteral("delete from Study")); }

}  // namespace core
