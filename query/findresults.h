#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "core/data/database.h"
#include "platform/flexgrid.h"

// The result grid of the report query: 22 columns, the key in the hidden
// last one, and the 21 boxes that choose the visible columns.
namespace query {

constexpr int kResultColumns = 22;
constexpr int kKeyColumn = 21;
constexpr int kChooserBoxes = 21;

// Heading of result column col (0 to 21); box xm<k> carries column k-1's.
QString ResultColumnCaption(int col);
// Width in twips that a query gives column col.
int QueryColumnWidth(int col);
// Width in twips that ticking box k (1 to 21) gives its column.
int ChooserWidth(int box);
// Box k is ticked when the window opens.
bool ChooserTickedAtOpening(int box);

// One cell as the grid shows it; rs stands on a row of the report query.
QString ResultCellText(const core::RecordSet& rs, int col);

// The cells of one row as the grid shows them.
QStringList ResultRowTexts(const core::RecordSet& rs);

// The cells of rows read one after the other: a formatted cell whose stored
// values repeat the row before's (an age, a date, a fee) takes that row's
// text again, which is the text it would make; a stored text is taken as it
// is, without a copy.
class ResultRowMaker {
public:
    QStringList operator()(const core::RecordSet& rs);
    // The same cells packed for the grid.
    platform::GridRow Row(const core::RecordSet& rs);
    // The rows of a block, from its first.
    std::vector<platform::GridRow> Rows(core::RecordSet& block);

private:
    // Makes cells_ for the current row of rs.
    void makeCells(const core::RecordSet& rs);
    struct Last {
        QVariant value;
        QString text;
        bool set = false;
    };
    std::array<Last, kResultColumns> last_;
    QString unitText_;
    std::array<platform::GridCell, kResultColumns> cells_;
};

// Lays the grid out for the rows of a successful query and fills it with rows.
void FillResultGrid(platform::MSHFlexGrid& grid, std::vector<platform::GridRow>&& rows);
// Adds rows below those the grid holds (rows arriving in blocks).
void AppendResultRows(platform::MSHFlexGrid& grid, std::vector<platform::GridRow>&& rows);

}  // namespace query
