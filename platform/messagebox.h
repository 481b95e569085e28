#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Error, Information, Question, Warning };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The titles the program's messages carry.
inline const QString kErrorTitle = QStringLiteral("错误");
inline const QString kSystemErrorTitle = QStringLiteral("系统错误");
inline const QString kNoticeTitle = QStringLiteral("提示");
inline const QString kCancelledTitle = QStringLiteral("操作取消");
inline const QString kPrintTitle = QStringLiteral("打印");
inline const QString kSorryTitle = QStringLiteral("对不起");

// The common titles by name, for tables of messages built at compile time.
enum class MsgTitle { Error, SystemError, Notice };
const QString& TitleText(MsgTitle title);

struct MessageRequest {
    MsgIcon icon;
    QString title;
    QString text;
    MsgButtons buttons;
};

// Shows a message box and returns the answer. The text and title are shown
// exactly as given. With a handler installed (tests), the handler answers
// and no window appears.
MsgAnswer ShowMessage(MsgIcon icon, const QString& title, const QString& text,
                      MsgButtons buttons = MsgButtons::Ok, QWidget* parent = nullptr);

// A failure: the text with the error icon and an OK button under the title.
void ShowError(const QString& text, QWidget* parent = nullptr, const QString& title = kErrorTitle);

using MessageHandler = std::function<MsgAnswer(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);  // empty handler: real boxes again

}  // namespace platform
