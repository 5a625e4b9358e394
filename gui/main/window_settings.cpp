/*
 * Keeps the window's state under fixed keys of one QSettings object. Getters turn a missing key
 * into an empty or false value, so a first run needs no case of its own, and stored grid values
 * are checked against the present grid before use. Setters only hand values to QSettings, which
 * writes them to disk later, at the latest when it is destroyed.
 */
#include "gui/main/window_settings.h"

#include <QVariant>

#include "gui/widgets/string_grid.h"

namespace {

// These names are what is stored in the file: after a rename, values saved under the old key are
// no longer found.
const QString GeometryKey = QStringLiteral("window/geometry");
const QString CharacterViewKey = QStringLiteral("window/characterView");
const QString ColumnWidthsKey = QStringLiteral("grid/columnWidths");
const QString SortColumnKey = QStringLiteral("grid/sortColumn");
const QString SortDescendingKey = QStringLiteral("grid/sortDescending");
const QString LastFolderKey = QStringLiteral("dialogs/lastFolder");

} // namespace

// An INI file of its own: Qt's shared settings of the native format are kept off.
WindowSettings::WindowSettings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orv-db"),
                QStringLiteral("Orv_db")) {}

QByteArray WindowSettings::Geometry() const {
    return settings_.value(GeometryKey).toByteArray();
}

void WindowSettings::SetGeometry(const QByteArray& geometry) {
    settings_.setValue(GeometryKey, geometry);
}

// With nothing stored the list is empty and its size does not match. An entry that is no number
// converts to 0 and is skipped like other widths below 1, leaving that column as it is.
void WindowSettings::RestoreColumnWidths(StringGrid& grid) const {
    const QVariantList widths = settings_.value(ColumnWidthsKey).toList();
    if (widths.size() == grid.ColCount())
        for (int col = 0; col < grid.ColCount(); ++col)
            if (const int width = widths[col].toInt(); width > 0)
                grid.SetColWidths(col, width);
}

// Column 0 is valid, so the conversion flag, not the value, tells a missing key. A stored column 7
// in a grid of 5 columns yields no order.
std::optional<WindowSettings::RowOrder> WindowSettings::LastRowOrder(const StringGrid& grid) const {
    bool known = false;
    const int column = settings_.value(SortColumnKey).toInt(&known);
    if (!known || column < 0 || column >= grid.ColCount())
        return std::nullopt;
    return RowOrder{column, settings_.value(SortDescendingKey).toBool()};
}

void WindowSettings::SaveGrid(const StringGrid& grid) {
    QVariantList widths;
    for (int col = 0; col < grid.ColCount(); ++col)
        widths.append(grid.ColWidths(col));
    settings_.setValue(ColumnWidthsKey, widths);
    // A negative column means no sort mark: both keys are removed, or the next run would restore
    // an older order.
    if (grid.SortMarkColumn() >= 0) {
        settings_.setValue(SortColumnKey, grid.SortMarkColumn());
        settings_.setValue(SortDescendingKey, grid.SortMarkDescending());
    } else {
        settings_.remove(SortColumnKey);
        settings_.remove(SortDescendingKey);
    }
}

QString WindowSettings::LastFolder() const {
    return settings_.value(LastFolderKey).toString();
}

void WindowSettings::SetLastFolder(const QString& folder) {
    settings_.setValue(LastFolderKey, folder);
}

bool WindowSettings::CharacterViewShown() const {
    return settings_.value(CharacterViewKey).toBool();
}

void WindowSettings::SetCharacterViewShown(bool shown) {
    settings_.setValue(CharacterViewKey, shown);
}
