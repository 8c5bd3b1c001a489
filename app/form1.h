// app/: the window, the wiring of its buttons, and the host the runs yield to.
#pragma once

#include "app/dialogs.h"
#include "config/configuration.h"
#include "config/settingstable.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class MultiLineBox;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's one window: the fourteen settings, the File List box, the output
// box and the Current Photo box, and the seven buttons that start its actions.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // The dialogs default to the desktop's; tests pass their own, which then
    // also answer the start-up load's messages.
    explicit Form1(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget *parent = nullptr);
    ~Form1() override;

    // Replaces the dialogs and message boxes (tests answer them this way).
    void setDialogs(std::unique_ptr<Dialogs> dialogs);

    // Puts CR LF and then line at the end of the output box.
    void AppendOutputLine(const QString &line);
    // Lets the window handle every waiting event. Returns false when the window
    // was closed meanwhile: the run that yielded must end at once.
    bool YieldToWindow();
    // Runs an action as a button's Click does: not at all while another action
    // runs (a press during a run's yield is ignored).
    void runAction(const std::function<void()> &action);
    // One message box titled "Folvane".
    void showMessage(const QString &text);
    // The question whether to make the missing thumbnails; true to make them.
    bool askToMakeThumbnails(const QString &question);

    // The actions, each run by its button's Click.
    void saveConfiguration();
    void openConfiguration();
    void LoadINI(const QString &path);
    void clearFileList();
    void clearOutputBox();
    void ReadDirectory();
    void PhotoPagesRun();
    void SlideshowRun();
    // The File List's context menu entries.
    void openPhotoList();
    void savePhotoListAs();
    void restoreLastFileList();
    void addNewPhotosFromGraphicsDirectory();

    // The controls, named as the window names them.
    QPushButton *CommandSaveINI = nullptr;
    QPushButton *CommandOpenINI = nullptr;
    QLabel *LabelFileType = nullptr;
    QLineEdit *TextFileType = nullptr;
    QLabel *LabelGraphicsPath = nullptr;
    QLineEdit *TextGraphicsPath = nullptr;
    QLabel *LabelThumbnailPath = nullptr;
    QLineEdit *TextThumbnailPath = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *TextHTMLPrefix = nullptr;
    QLineEdit *TextIndentValue = nullptr;
    QLabel *LabelIndentValue = nullptr;
    QLineEdit *TextCaptionLines = nullptr;
    QLabel *LabelCaptionLines = nullptr;
    QFrame *Line1 = nullptr;
    QLineEdit *TextPrefixLength = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *TextIndexLink = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *TextPhotoPageTitle = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *TextGraphicsPathInput = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *TextThumbnailsPathInput = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *TextThumbnailSuffix = nullptr;
    QPushButton *CommandReadGraphicsDirectory = nullptr;
    QPushButton *CommandStartIndividualPages = nullptr;
    QPushButton *CommandStartSlideshow = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *TextCurrentPhoto = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *Command1 = nullptr;
    MultiLineBox *TextFileList = nullptr;
    QCheckBox *CheckIntermediate = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *TextIntermediateSuffix = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *CommandClearTextDebug = nullptr;
    MultiLineBox *TextDebug = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createTopRow();
    void createSettingsColumn();
    void createRunButtons();
    void createFileListColumn();
    void createOutputColumn();
    QLabel *addLabel(const char *name, const QString &caption, const QRect &geometry);
    QLineEdit *addTextBox(const char *name, const QString &text, const QRect &geometry, QLabel *label);
    QPushButton *addButton(const char *name, const QString &caption, const QRect &geometry);
    QList<struct CaptionRoom> captionRooms() const;
    void showEveryCaptionInFull();
    void nameBoxByLabel(QWidget *box, QLabel *label);
    // The label and the text box of each setting, each with the table's caption
    // and starting value, named and placed as places say.
    struct SettingPlace;
    void addSettingControls(const QList<SettingPlace> &places);
    // The settings as the boxes and the check box hold them now, and back.
    Configuration currentConfiguration() const;
    void applyConfiguration(const Configuration &configuration);
    void setTabOrder();
    void connectButtons();
    void createFileListMenu();
    void updateFileListMenu();
    QAction *fileListMenuEntry(const char *name) const;
    // Keeps a copy of the File List, unless it is empty, for Restore Last File List.
    void keepFileListOnClose();
    void loadWindow();

    std::unique_ptr<Dialogs> m_dialogs;
    QString m_programDirectory;                                      // the dialog's starting directory
    QString m_configurationFile;                                     // the name last taken from the dialog
    QHash<QWidget *, QLabel *> m_labels;                             // each box's label
    std::array<QLineEdit *, settingsTable.size()> m_settingBoxes{};  // by Setting; none for the check box
    bool m_running = false;
    bool m_closed = false;
    class RepaintThrottle *m_repaintThrottle = nullptr;
};
