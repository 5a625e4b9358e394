/*
 * Passes a filter run's calls on to the window's list, grid, label and button. BeginFilterRun and
 * EndFilterRun must be paired, as each puts on or takes off one override cursor.
 */
#include "gui/main/main_window_filter_target.h"

#include "gui/main/frm_orv.h"
#include "gui/widgets/game_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

const ItemList& MainWindowFilterTarget::FilterItems() const {
    return *window_.Items;
}

ItemGridRows& MainWindowFilterTarget::FilterGrid() {
    return window_.GridRows();
}

void MainWindowFilterTarget::BeginFilterRun() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the window repaint before the run occupies the thread.
    QApplication::processEvents();
}

void MainWindowFilterTarget::SetFilterStatus(const std::string& text) {
    window_.lblFilter->setText(FromGameText(text));
}

void MainWindowFilterTarget::ShowCancelFilter() {
    window_.btnShowAll->show();
}

void MainWindowFilterTarget::EndFilterRun() {
    QApplication::restoreOverrideCursor();
}
