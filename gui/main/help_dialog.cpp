/*
 * Builds the help text from a Markdown file held as a Qt resource: the constructor reads it whole,
 * MarkdownSections keeps the parts under the listed headings, and the text browser renders them.
 */
#include "gui/main/help_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Matched whole and case-sensitively: a heading reworded in the README silently drops its section
// from the help.
const QStringList HelpSections = {QStringLiteral("Programs"), QStringLiteral("Lookup service")};

QString BuiltInReadme() {
    QFile readme(QStringLiteral(":/help/README.md"));
    return readme.open(QIODevice::ReadOnly) ? QString::fromUtf8(readme.readAll()) : QString();
}

} // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent), text(new QTextBrowser(this)) {
    setWindowTitle("Help");
    text->setOpenExternalLinks(true);
    text->setMarkdown(MarkdownSections(BuiltInReadme(), HelpSections));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(720, 520);
}

QString MarkdownSections(const QString& markdown, const QStringList& headings) {
    QString sections;
    bool inSection = false;
    bool inCode = false; // a "#" there begins a comment, not a heading
    for (const QString& line : markdown.split(u'\n')) {
        if (line.startsWith(QStringLiteral("```")))
            inCode = !inCode;
        // A "### " line matches neither prefix, so a subsection stays with the section around it.
        const bool heading = !inCode && (line.startsWith(QStringLiteral("# ")) ||
                                         line.startsWith(QStringLiteral("## ")));
        // Each such heading decides anew: "## Programs" yields "Programs", which is listed and
        // opens a section, while a "# " line closes it.
        if (heading)
            inSection = line.startsWith(QStringLiteral("## ")) && headings.contains(line.mid(3));
        if (inSection)
            sections += line + u'\n';
    }
    return sections;
}
