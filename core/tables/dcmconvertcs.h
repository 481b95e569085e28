#pragma once
#include <QString>

#include "core/data/database.h"

// The DICOM counter table DCMConvertCS: one row a counter, CSid being the last
// id handed out. The program never inserts or deletes its rows.
namespace core {

enum DcmConvertCSColumn : int {
    kCSname = 0,  // counter name, the key
    kCSid = 1,    // last id used, a 32-bit whole number
};

inline const QString kStudyCounter = QStringLiteral("studyid");    // last study id
inline const QString kSeriesCounter = QStringLiteral("seriesid");  // last series id

// The row of one counter; NoRowsCode when it is missing.
QueryResult ReadDcmCounter(const QString& name);
// CSid of the current row of a ReadDcmCounter result; false when it is Null,
// not a whole number or outside the 32-bit signed range.
bool DcmCounterValue(const RecordSet& rs, qint32* value);
// Adds one to the counter in the database.
QueryResult AdvanceDcmCounter(const QString& name);
// Sets the counter to a chosen value. An update that matches no row gives
// NoRowsCode: a missing counter row is not a saved value.
QueryResult SetDcmCounter(const QString& name, qint32 value);

}  // namespace core
