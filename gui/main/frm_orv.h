#pragma once

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/character/profile_list.h"
#include "core/lookup/service_binding.h"
#include "core/store/data_file.h"
#include "core/store/save_target.h"
#include "gui/character/character_view.h"
#include "gui/items/item_view.h"

class InstanceLock;
class QAction;
class QToolButton;
class QUndoStack;
class ItemList;
class LogOpenDialog;
class FollowCommand;
class LookupService;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class ScheduledSaves;
class TfrmFilter;
class WindowSettings;

// The main window: the strip of buttons above two views, the item view and the character
// view, one of which shows at a time. It owns the item list and the profile list from its
// creation, which reads both data files, to its destruction, which writes them, and wires the
// views to the lists and to the dialogs. While it runs, the data files are written as well: at
// once when a command or a profile change completes, within 30 s of an edit or a follow's
// update. Each change made in the views can be undone and redone; "Read log", a merge and a
// follow's update change the item list in bulk and empty the undo stack.
class TfrmOrv : public QWidget {
    Q_OBJECT
public:
    // dataFolder ends in the path separator; collationLocale picks the item order (empty:
    // the user's locale).
    explicit TfrmOrv(std::string dataFolder, std::string collationLocale = {},
                     QWidget* parent = nullptr);
    ~TfrmOrv() override;

    // False when another instance holds the data folder, or when the user chose to quit over a
    // folder that cannot be written to: this window read nothing, writes nothing and is not to
    // be shown.
    bool Started() const { return lock_ != nullptr; }
    // The user chose at start-up to go on in a folder that cannot be written to: nothing is
    // written, neither while the window runs nor at exit.
    bool ReadOnly() const { return readOnly_; }

    void FormCreate();
    void FormDestroy();

    // What the window remembers for the next run, as it stands now: size and place, the item
    // grid's columns, the view shown. Closing the window saves it.
    void SaveSettings();

    // A stop request or the end of the session: open modal dialogs are cancelled (they run
    // loops of their own), then the window closes as if the user had closed it.
    void CloseOnStopRequest();

    // The view switch between the item view and the character view.
    void btnEquipClick();
    // F1: the programs' command lines and the lookup service, as the README tells them.
    void ShowHelp();
    // "Read log": the chosen logs go through ImportLogFiles; a cancelled dialog changes nothing.
    void btnImportClick();
    // Imports the log files in this order and shows the records they changed; a long import
    // shows its progress, and its Cancel ends it there.
    void ImportLogFiles(const QStringList& files);
    // "Follow log…": a log chosen in dlgFollow is followed from its end; while one is, the
    // button stops the follow.
    void btnFollowClick();
    // Follows the log from its end while the window runs.
    void FollowLog(const std::string& path);
    // "Merge item file…": the item files chosen in dlgMerge go through MergeItemFileList.
    void btnMergeClick();
    // Merges other players' item files into the list: the grid shows the records added or
    // improved, the status line the counts, and lines that are no records are told.
    void MergeItemFileList(const QStringList& files);
    // "Export…": the rows the grid shows, into the file chosen in dlgExport, as CSV or JSON
    // by the type chosen.
    void btnExportClick();
    void ExportShownRows(const std::string& path, bool asJson);
    // "Set Filter": the filter dialog, and the filter run on the item view when the dialog
    // closes with "Set Filter".
    void btnFilterClick();

    // Created with the window, still empty, so that the views and the lookup service can hold
    // on to it; FormCreate fills it and FormDestroy destroys it.
    std::unique_ptr<ItemList> Items;

    // The changes made in the views, to be undone (Ctrl+Z) and redone (Ctrl+Shift+Z, Ctrl+Y).
    QUndoStack* undoStack;
    QAction* actUndo;
    QAction* actRedo;
    // Ctrl+F: the search field of the item view, which shows if the character view did.
    QAction* actFind;

    QWidget* Panel1;
    std::unique_ptr<ItemView> itemView;
    QPushButton* btnEquip;
    QToolButton* btnUndo;
    QToolButton* btnRedo;
    // The panel of the character view.
    QFrame* pnlEquip;
    std::unique_ptr<CharacterView> characterView;
    LogOpenDialog* dlgOpen;
    QFileDialog* dlgFollow;
    QFileDialog* dlgMerge;
    QFileDialog* dlgExport;
    // The status line under the views: the follow's log and updates, a merge's counts.
    QLabel* lblStatus;
    // The saves while the window runs, through SaveWhileRunning.
    std::unique_ptr<ScheduledSaves> scheduledSaves;
    std::unique_ptr<FollowCommand> followCommand;
    // The filter dialog, created once after the window's creation (FormCreate never sees it).
    TfrmFilter* frmFilter = nullptr;

    std::string DataFolder;
    std::unique_ptr<ProfileList> Profiles;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateUndoActions();
    void CreateStrip();
    void CreateShortcuts();
    void RestoreSettings();
    // Runs a file dialog in the folder a file dialog was last left in, and remembers its folder
    // when it is accepted.
    bool RunFileDialog(QFileDialog& dialog);
    void ConnectHandlers();
    void ConnectViews();
    void CreateFileDialogs();
    void RegisterLookupService();

    enum class SaveWhen { Scheduled, Now };
    // The item list may have changed: the character totals shown follow it, and the item file
    // is saved then if it has.
    void ItemListChanged(SaveWhen when);
    // The data files that have changed since they were last read or written, each as the exit
    // would write it; throws OrvError when one cannot be written.
    void SaveWhileRunning();
    // The profile list as the character file holds it: the shown profile first.
    ProfileList ProfilesAsSaved() const;
    enum class SaveMoment { WhileRunning, AtExit };
    // Every write of a data file goes through here.
    void SaveDataFile(std::optional<SaveTarget>& target, SaveMoment moment,
                      const std::function<void(const std::string& path)>& write);

    std::string initialDataFolder_;
    std::unique_ptr<WindowSettings> settings_;
    // The folder a file dialog was last accepted in; empty before the first.
    QString lastFolder_;
    std::unique_ptr<InstanceLock> lock_;
    // Declared after Items: the service reads the list, so it goes first.
    std::unique_ptr<LookupService> lookupService_;
    ServiceRegistration lookupRegistration_;
    // Where the data files are written; none before they are read, nor in a read-only run.
    std::optional<SaveTarget> itemFile_;
    std::optional<SaveTarget> characterFile_;
    bool readOnly_ = false;
    // The item list's Changes() when the item file was last read or written.
    uint64_t savedItemChanges_ = 0;
    // The profile list as the character file holds it now.
    ProfileList savedProfiles_;
};
