#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;

// F1's help: the README's sections on the programs' command lines and on the lookup service,
// built into the program.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent);

    QTextBrowser* const text;
};

// The sections of a Markdown text under the second-level headings named, in the text's order,
// each with its heading.
QString MarkdownSections(const QString& markdown, const QStringList& headings);
