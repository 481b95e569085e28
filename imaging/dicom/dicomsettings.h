#pragma once
#include <QCheckBox>
#include <QString>
#include <functional>

#include "core/settings/smalldialog.h"

// The two settings windows of DICOM conversion and sending.
namespace imaging {

class PictureButton;

// DICOM图像转换参数: the two DCMConvertCS counters and the output root
// [output] dcmDir.
class FrmdcmConv : public core::SmallDialog {
    Q_OBJECT
public:
    explicit FrmdcmConv(QWidget* parent = nullptr);

    // The load: the look, the counters, the folder.
    void Load();
    void ButtnDir_Click();

protected:
    void Save() override;

private:
    QLineEdit* Text1;  // CSid of studyid
    QLineEdit* Text2;  // CSid of seriesid
    QLineEdit* Text3;  // dcmDir
    PictureButton* ButtnDir;
};

// The check box of automatic sending: clear, ticked, or greyed as stored;
// a click on a greyed box ticks it.
class SendCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    // 0 clear, 1 ticked, 2 greyed.
    void SetValue(int value);
    int Value() const;

protected:
    void nextCheckState() override;
};

// DICOM图像发送参数: the receiver's address, AE title and port and automatic
// sending ([output] svrIp, svrTitle, svrPort, autoSend).
class FrmdcmSend : public core::SmallDialog {
    Q_OBJECT
public:
    explicit FrmdcmSend(QWidget* parent = nullptr);

    void LoadSendSettings();

protected:
    void Save() override;

private:
    SendCheckBox* Chksend;
    QLineEdit* TxtIp;
    QLineEdit* TxtTitle;
    QLineEdit* TxtPort;
};

// The main window's "DICOM图像转换参数" and "DICOM图像发送参数".
void OpenFrmdcmConv(QWidget* opener);
void OpenFrmdcmSend(QWidget* opener);

// The folder browser of ButtnDir: owner and title in, the chosen folder out
// ("" when cancelled). Tests replace it (an empty function: the real one).
using FolderDialogFunction = std::function<QString(QWidget* owner, const QString& title)>;
void SetFolderDialogFunction(FolderDialogFunction function);

}  // namespace imaging
