#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "core/data/queryresult.h"
#include "core/tables/workload.h"
#include "core/window/windowdesc.h"
#include "query/gridprint.h"

namespace platform {
class DTPicker;
class LineControl;
class MSHFlexGrid;
class PictureBox;
class Qvbotton;
}  // namespace platform

namespace query {

// The statistics window "统计报表": six workload statistics over a range of
// report dates, shown as a three-column table and printed as a grid.
class FrmTJ : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit FrmTJ(QWidget* parent = nullptr);

    // The load: skin, maximised, both dates today, statistic 0, page setup.
    void Load();

    // The chosen statistic, 0 to 5.
    std::int16_t ReportType() const { return reportType_; }
    // Marks statistic t (0 to 5) as chosen; any other value changes nothing.
    void SelectReportType(std::int16_t t);

    void CmdTJ_Click();        // 统 计
    void CmdPrint_Click();     // 打印报表
    void CmdPrintSet_Click();  // 打印设置
    void BtnList_Click(int index);

    // The statistic buttons' captions: the title padded with blanks to 26 GBK bytes.
    static QString StatisticCaption(int statistic);
    static QString StatisticTitle(int statistic);

    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* CmdTJ = nullptr;
    platform::Qvbotton* CmdPrintSet = nullptr;
    platform::Qvbotton* CmdPrint = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::LineControl* Linetool1 = nullptr;
    platform::PictureBox* Picrptsel = nullptr;
    std::array<platform::Qvbotton*, 6> BtnList{};
    platform::PictureBox* Pictj = nullptr;
    platform::DTPicker* DTPicker1 = nullptr;
    platform::DTPicker* DTPicker2 = nullptr;
    platform::LineControl* Pictjline = nullptr;
    platform::PictureBox* Pictitle = nullptr;
    platform::PictureBox* Picgrid = nullptr;
    platform::MSHFlexGrid* MGrid = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplySkin();
    void DrawReportListPanel();
    void DrawConditionPanel();
    void DrawGridTitleBar();
    void Pictool_Resize();
    void Pictj_Resize();
    void FillTable(int statistic, const QVector<core::WorkloadLine>& lines);

    std::int16_t reportType_ = 0;
    GridPageSetup setup_;
};

// Opens the statistics window modally over the opener.
void OpenStatistics(QWidget* opener);

}  // namespace query
