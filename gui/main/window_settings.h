#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>
#include <QString>

#include <optional>

class StringGrid;

// What the window remembers from one run to the next, in the program's own settings file under
// the user's configuration folder ($XDG_CONFIG_HOME/orv-db/Orv_db.ini): its size and place, the
// item grid's column widths and sort mark, the folder the file dialogs were last left in, and
// the view shown. The data files hold none of it. Nothing is written before a Set... call.
class WindowSettings {
public:
    WindowSettings();

    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);

    // Column widths; a grid of another column count keeps its own.
    void RestoreColumnWidths(StringGrid& grid) const;
    // The column the rows were last ordered by, when they were.
    struct RowOrder {
        int column;
        bool descending;
    };
    std::optional<RowOrder> LastRowOrder(const StringGrid& grid) const;
    void SaveGrid(const StringGrid& grid);

    // Empty before any file dialog was accepted.
    QString LastFolder() const;
    void SetLastFolder(const QString& folder);

    bool CharacterViewShown() const;
    void SetCharacterViewShown(bool shown);

private:
    QSettings settings_;
};
