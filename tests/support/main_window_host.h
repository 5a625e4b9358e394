#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "gui/character/character_view.h"
#include "gui/filter/filter_dialog.h"
#include "gui/main/frm_orv.h"
#include "gui/widgets/error_handler.h"
#include "gui/widgets/string_grid.h"
#include "tests/support/temporary_folder.h"

// The main window over a data folder of its own, started and quit as often as a test needs;
// error messages are collected instead of shown.
struct MainWindowHost {
    TemporaryFolder folder;
    QStringList messages;
    std::unique_ptr<TfrmOrv> frmOrv;

    MainWindowHost() {
        SetErrorMessageSink([this](const QString& message) { messages << message; });
    }
    ~MainWindowHost() {
        frmOrv.reset();
        SetErrorMessageSink({});
    }

    // Start-up, then the window shown and active in the item view.
    void Start() {
        frmOrv = std::make_unique<TfrmOrv>(folder.Path(), "en_US");
        frmOrv->show();
        QApplication::setActiveWindow(frmOrv.get());
        QVERIFY(QTest::qWaitForWindowActive(frmOrv.get()));
    }
    // The exit, which writes both data files.
    void Quit() { frmOrv.reset(); }

    CharacterView& Character() const { return *frmOrv->characterView; }
    StringGrid& ItemGrid() const { return *frmOrv->itemView->sgOrv; }
    bool InCharacterView() const { return frmOrv->pnlEquip->isVisible(); }

    // Enter on the slot's row of the equipment grid; `answer` runs while the filter dialog is
    // shown and closes it. False if no dialog came.
    bool StartPick(int slot, const std::function<void(TfrmFilter& dialog)>& answer) {
        bool dialogShown = false;
        QTimer::singleShot(0, frmOrv->frmFilter, [&] {
            dialogShown = QApplication::activeModalWidget() == frmOrv->frmFilter;
            answer(*frmOrv->frmFilter);
        });
        StringGrid& grid = *Character().sgEquip;
        grid.SetRow(slot - 1);
        QTest::keyClick(&grid, Qt::Key_Return);
        return dialogShown;
    }

    // A double click on a cell of the item grid, as the user makes it.
    void DoubleClickItemCell(int col, int row) {
        StringGrid& grid = ItemGrid();
        const QPoint centre = grid.visualRect(grid.model()->index(row - 1, col)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre);
    }
};

// Answers of the filter dialog.
inline void PressSetFilter(TfrmFilter& dialog) {
    dialog.btnOK->click();
}
inline void PressCancel(TfrmFilter& dialog) {
    dialog.btnCancel->click();
}
