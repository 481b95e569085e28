/*
 * Builds the widgets that editor::HelperPanes works on, without the whole editor, and hands them
 * over in a HelperPaneHost. The constructor creates, names and places the widgets and then the
 * panes. load() next runs the panes' fill steps, and showOnTab() does the same with the window
 * shown and another tab chosen at the end. Tests then reach the controls through the members or by
 * object name with find().
 */
#pragma once
#include <QComboBox>
#include <QWidget>
#include <memory>

#include "editor/helperpanes/helperpanes.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"

// A stand-in for the report editor's findings page: the two findings boxes,
// the clinical-diagnosis box, the helper tabs on their row, the helper body
// and the pre-store strip, at the editor's design places (twips / 15).
struct HelperArea {
    QWidget window;
    // These pointers own nothing: each widget is a child of window, directly or through rect, and
    // Qt deletes it with window.
    QWidget* rect;  // PicmcRect
    QWidget* body;  // Picmc
    platform::Qvbotton* btnYC;
    platform::Qvbotton* btnCK;
    platform::Qvbotton* btnFH;
    platform::Qvbotton* btnMS;
    QWidget* prestore;
    platform::TextBox* text15;
    platform::TextBox* text16;
    QComboBox* text14;
    // Declared after window, so it is destroyed first, while the widgets it was given still exist;
    // keep this order.
    std::unique_ptr<editor::HelperPanes> panes;

    explicit HelperArea(editor::HelperPaneState* state = nullptr) {
        using platform::TwipsToPixels;
        window.setObjectName("Picdata2");
        window.resize(TwipsToPixels(9615), TwipsToPixels(8430));
        text14 = new QComboBox(&window);
        text14->setObjectName("Text14");
        text14->setEditable(true);
        text14->setGeometry(TwipsToPixels(5640), TwipsToPixels(210), TwipsToPixels(3930), TwipsToPixels(330));
        text15 = new platform::TextBox(&window);
        text15->setObjectName("Text15");
        text15->setGeometry(TwipsToPixels(1200), TwipsToPixels(615), TwipsToPixels(8370), TwipsToPixels(3360));
        text16 = new platform::TextBox(&window);
        text16->setObjectName("Text16");
        text16->setGeometry(TwipsToPixels(1200), TwipsToPixels(4050), TwipsToPixels(8370), TwipsToPixels(1380));
        rect = new QWidget(&window);
        rect->setObjectName("PicmcRect");
        rect->setGeometry(1, TwipsToPixels(5580), TwipsToPixels(9375), TwipsToPixels(3015) - 2);
        body = new QWidget(rect);
        body->setObjectName("Picmc");
        body->setGeometry(0, TwipsToPixels(330), TwipsToPixels(9375), TwipsToPixels(1935));
        auto tab = [this](const char* name, const char* caption, int left) {
            auto* b = new platform::Qvbotton(QString::fromUtf8(caption), rect);
            b->setObjectName(name);
            b->setGeometry(TwipsToPixels(left), 0, TwipsToPixels(1095), TwipsToPixels(330));
            return b;
        };
        // Left edges are in twips, about 1153 apart; with tabs 1095 wide that leaves 58 twips,
        // just under 4 pixels, between neighbours.
        btnYC = tab("btnYC", "采图预存区", -10);
        btnCK = tab("btnCK", "智能词库", 1143);
        btnFH = tab("btnFH", "特殊符号", 2296);
        btnMS = tab("btnMS", "常用描述", 3450);
        prestore = new QWidget(&window);
        prestore->setObjectName("Picyc");
        // A child of window, not of rect, so its top repeats the sum: 5580 + 330 = 5910 twips, 394
        // pixels, the same place as body inside rect. Created after rect, it stacks above it.
        prestore->setGeometry(1, TwipsToPixels(5580 + 330), TwipsToPixels(9375), TwipsToPixels(1935));
        editor::HelperPaneHost h;
        h.tabRow = rect;
        h.body = body;
        h.btnYC = btnYC;
        h.btnCK = btnCK;
        h.btnFH = btnFH;
        h.btnMS = btnMS;
        h.prestore = prestore;
        h.text15 = text15;
        h.text16 = text16;
        h.text14 = text14;
        panes = std::make_unique<editor::HelperPanes>(h, state);
    }

    // The editor's load steps for the helper area, in the editor's order.
    bool load(int fitWindow = 0, QSize screen = QSize(1024, 768)) {
        panes->ResetSuggestions();
        // A failure here ends the load with false, and the category, tree, tab and phrase grid
        // steps do not run.
        if (!panes->BuildQuickButtons(fitWindow, screen)) return false;
        panes->ReadDescriptionCategory();
        panes->LoadCategoryTree();
        panes->ShowTab(btnYC);
        panes->LayoutAndFillPhraseGrid(fitWindow, screen);
        return true;
    }

    // The area shown and loaded, with one helper tab chosen.
    bool showOnTab(platform::Qvbotton* tab) {
        window.show();
        if (!load()) return false;
        // load() has already chosen btnYC, so the wanted tab must be picked after it.
        panes->ShowTab(tab);
        return true;
    }

    // The editing state: every field enabled (View: all disabled).
    void setEditing(bool on) {
        text14->setEnabled(on);
        text15->setEnabled(on);
        text16->setEnabled(on);
    }

    // Searches all levels below window, so children of rect and body are found too; null when no T
    // has that object name.
    template <class T>
    T* find(const QString& name) const { return window.findChild<T*>(name); }
};
