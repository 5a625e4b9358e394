#pragma once

#include <QString>
#include <QUndoCommand>

#include <functional>

// A change already made when it goes on an undo stack: the push runs no redo, later redos and
// undos run the functions given.
class MadeChange : public QUndoCommand {
public:
    MadeChange(const QString& text, std::function<void()> undo, std::function<void()> redo);

    void undo() override;
    void redo() override;

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
    bool pushed_ = false;
};
