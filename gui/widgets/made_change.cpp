/*
 * QUndoStack::push calls redo() at once; that first call only sets pushed_, and later ones run
 * redo_.
 */
#include "gui/widgets/made_change.h"

#include <utility>

MadeChange::MadeChange(const QString& text, std::function<void()> undo, std::function<void()> redo)
    : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)) {}

void MadeChange::undo() {
    undo_();
}

void MadeChange::redo() {
    if (pushed_)
        redo_();
    pushed_ = true;
}
