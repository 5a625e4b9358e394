#pragma once

#include "core/character/profile_list.h"
#include "gui/items/item_grid_display.h"
#include "core/store/data_file.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct FilterCriteria;
class InstanceLock;
class ItemList;
class LookupService;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class StringGrid;
class TfrmFilter;
class TfrmFlags;

// The main window: the item view (the item grid with its buttons and status label) and the
// character view. It owns the item list and the profile list from its creation, which reads
// both data files, to its destruction, which writes them.
class TfrmOrv : public QWidget {
    Q_OBJECT
public:
    // dataFolder ends in the path separator; collationLocale picks the item order (empty:
    // the user's locale).
    explicit TfrmOrv(std::string dataFolder, std::string collationLocale = {},
                     QWidget* parent = nullptr);
    ~TfrmOrv() override;

    // False when another instance holds the data folder: this window read nothing, writes
    // nothing and is not to be shown.
    bool Started() const { return lock_ != nullptr; }

    void FormCreate();
    void FormDestroy();

    // A stop request or the end of the session: open modal dialogs are cancelled (they run
    // loops of their own), then the window closes as if the user had closed it.
    void CloseOnStopRequest();

    // The view switch between the item view and the character view.
    void btnEquipClick();
    void btnShowAllClick();
    // "Read log": the chosen logs go through ImportLogFiles; a cancelled dialog changes nothing.
    void btnImportClick();
    // Imports the log files in this order and shows the records they changed.
    void ImportLogFiles(const QStringList& files);
    void btnFilterClick();
    // A filter run: the grid shows the matching items, the label their count, and
    // "Cancel Filter" shows, also when nothing matches.
    void ApplyFilter(const FilterCriteria& criteria);
    void ShowAllItems();
    void FillGridRow(int row, std::string_view record);
    // sgOrv as the import and the filter write it.
    ItemGridRows& GridRows() { return *itemGrid_; }
    // Sets lblFilter to the count followed by ItemsTotalText, ItemsFilteredText or UpdatesText.
    void ShowCount(int count, std::string_view text) { itemGrid_->ShowCount(count, text); }

    QWidget* Panel1;
    QPushButton* btnImport;
    QLabel* lblFilter;
    QPushButton* btnFilter;
    QPushButton* btnShowAll;
    QPushButton* btnEquip;
    StringGrid* sgOrv;
    QFrame* pnlEquip;
    QFileDialog* dlgOpen;
    // The filter dialog, created once after the window's creation (FormCreate never sees it).
    TfrmFilter* frmFilter = nullptr;

    std::string DataFolder;
    std::unique_ptr<ItemList> Items;
    std::unique_ptr<ProfileList> Profiles;
    int ShownProfile = 0;
    bool SlotPickPending = false;

    // Editing in the item grid and its key commands (grid/item_grid_editing.cpp).
    void sgOrvDblClick();
    void sgOrvGetEditText(int col, int row, std::string& text);
    void sgOrvSetEditText(int col, int row, const std::string& text);
    void sgOrvKeyUp(int key, Qt::KeyboardModifiers modifiers);
    // The last opening of the cell editor; position is the row's entry in Items, or -1.
    struct {
        std::string text;
        int row = 0;
        int column = 0;
        int position = -1;
    } EditSnapshot;
    // The properties dialog, created after the window's start-up.
    TfrmFlags* frmFlags = nullptr;

private:
    void ConnectGridEditing();
    void CreateControls();
    void SetUpOpenDialog();
    void ConnectHandlers();
    void CreateFilterDialog();
    void RegisterLookupService();
    void SaveDataFile(const char* fileName, DataFileStatus readStatus,
                      const std::function<void(const std::string& path)>& write);

    std::string initialDataFolder_;
    std::string collationLocale_;
    std::unique_ptr<ItemGridDisplay> itemGrid_;
    std::unique_ptr<InstanceLock> lock_;
    // Declared after Items: the service reads the list, so it goes first.
    std::unique_ptr<LookupService> lookupService_;
    DataFileStatus itemFileStatus_ = DataFileStatus::Missing;
    DataFileStatus characterFileStatus_ = DataFileStatus::Missing;
};
