#pragma once
#include <QString>
#include <functional>

#include "core/data/database.h"

// The DICOM counter table DCMConvertCS: one row a counter, CSid being the last
// id handed out. The program never inserts or deletes its rows.
namespace core {

enum DcmConvertCSColumn : int {
    kCSname = 0,  // counter name, the key
    kCSid = 1,    // last id used, a 32-bit whole number
    // Read beside the row: what CSid holds as stored, since the driver reads
    // a text in a number column as Null or as the number it begins with.
    kCSidStoredType = 2,  // "integer", "real", "text", "blob" or "null"
    kCSidStoredText = 3,
};

inline const QString kStudyCounter = QStringLiteral("studyid");    // last study id
inline const QString kSeriesCounter = QStringLiteral("seriesid");  // last series id

// What a counter holds.
enum class DcmCounterState {
    Number,        // a whole number in the 32-bit signed range
    Null,          // nothing
    NotANumber,    // text, a fraction or bytes (a hand-edited table)
    Beyond32Bits,  // a whole number outside the 32-bit signed range
};
// The counter of one name: its state, its value when a Number and CSid as
// stored (for messages); NoRowsCode when the row is missing.
struct DcmCounter {
    DcmCounterState state = DcmCounterState::Null;
    qint32 value = 0;
    QString storedText;
};
Result<DcmCounter> ReadDcmCounterValue(const QString& name);
// Adds one to the counter in the database.
QueryResult AdvanceDcmCounter(const QString& name);
// Sets the counter to a chosen value. An update that matches no row gives
// NoRowsCode: a missing counter row is not a saved value.
QueryResult SetDcmCounter(const QString& name, qint32 value);
// Sets both counters as one change. alongside, when given, runs last in the
// same transaction (the settings that are saved with the counters): a result
// that is not ok rolls both counters back and is returned.
QueryResult SetDcmCounters(qint32 study, qint32 series, const std::function<QueryResult()>& alongside = {});

}  // namespace core
