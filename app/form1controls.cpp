/*
 * Creates the window's controls and fills in the pointers that the rest of Form1 works with.
 * createControls calls one builder per area, and these use addLabel, addTextBox and addButton to
 * make, name and place each child. Controls for settings come from rows of SettingPlace:
 * addSettingControls joins each row with the caption and starting text of its settings table
 * entry. It stores the box twice, in its named member and in m_settingBoxes, through which
 * configurations are read and applied.
 */
#include "app/form1.h"

#include "app/multilinebox.h"
#include "app/wrappingbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

// The window's controls, column by column, at their fixed places.

namespace {

// Places in the window are given in twips, 15 to a pixel at 96 dots per inch.
QRect twips(int left, int top, int width, int height)
{
    // Each value is divided on its own and any remainder is dropped: twips(480, 120, 1455, 615)
    // gives x 32, y 8, width 97 and height 41.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Returns the control in its own type, so that callers can create, name, place and assign it in
// one expression without a cast.
template<typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

}  // namespace

QLabel *Form1::addLabel(const char *name, const QString &caption, const QRect &geometry)
{
    // The window is the parent and so owns the label; nothing else has to delete it. The same
    // holds for the boxes and buttons.
    return place(new QLabel(caption, this), name, geometry);
}

QLineEdit *Form1::addTextBox(const char *name, const QString &text, const QRect &geometry, QLabel *label)
{
    auto *box = place(new QLineEdit(text, this), name, geometry);
    nameBoxByLabel(box, label);
    return box;
}

void Form1::nameBoxByLabel(QWidget *box, QLabel *label)
{
    // The label must have its caption by now, as the text is copied once into the accessible name
    // and a later change of the label would not reach it. The buddy link lets a mnemonic in the
    // label move the focus to the box.
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    m_labels.insert(box, label);
}

QPushButton *Form1::addButton(const char *name, const QString &caption, const QRect &geometry)
{
    // Made as a WrappingButton although the return type is QPushButton: captionRooms finds the
    // buttons by that class, so a plain QPushButton would be left out when the font is fitted.
    return place(new WrappingButton(caption, this), name, geometry);
}

void Form1::createControls()
{
    // Later siblings lie over earlier ones, so this order is also the stacking order.
    // createOutputColumn must follow createFileListColumn, because it raises Command1, which is
    // created there.
    createTopRow();
    createSettingsColumn();
    createRunButtons();
    createFileListColumn();
    createOutputColumn();
}

void Form1::createTopRow()
{
    CommandSaveINI = addButton("CommandSaveINI", QStringLiteral("Save Current Configuration"),
                               twips(480, 120, 1455, 615));
    CommandOpenINI = addButton("CommandOpenINI", QStringLiteral("Open Saved Configuration"),
                               twips(2520, 120, 1455, 615));
}

// One row of a column: the setting, then for its label and for its box the Form1 member to fill,
// the object name and the place. Pointers to members let a row say where a control is to be stored
// before that control exists.
struct Form1::SettingPlace {
    Setting setting;
    QLabel *Form1::*label;
    const char *labelName;
    QRect labelPlace;
    QLineEdit *Form1::*box;
    const char *boxName;
    QRect boxPlace;
};

void Form1::addSettingControls(const QList<SettingPlace> &places)
{
    for (const SettingPlace &where : places) {
        const SettingEntry &entry = settingEntry(where.setting);
        QLabel *label = addLabel(where.labelName, entry.caption.toString(), where.labelPlace);
        // Created after its label, so it lies on top where the two touch: the File Type label
        // covers pixel rows 56 to 72 and its box starts at row 72.
        QLineEdit *box = addTextBox(where.boxName, entry.startingText.toString(), where.boxPlace, label);
        this->*where.label = label;
        this->*where.box = box;
        // Indexed by the setting's value, so a setting can have only one box here. The check box
        // appears in no row, so its slot stays null.
        m_settingBoxes[std::size_t(where.setting)] = box;
    }
}

void Form1::createSettingsColumn()
{
    addSettingControls({
        {Setting::FileType, &Form1::LabelFileType, "LabelFileType", twips(240, 840, 1095, 255), &Form1::TextFileType,
         "TextFileType", twips(240, 1080, 1815, 285)},
        {Setting::GraphicsPath, &Form1::LabelGraphicsPath, "LabelGraphicsPath", twips(240, 1440, 3015, 255),
         &Form1::TextGraphicsPath, "TextGraphicsPath", twips(240, 1680, 3255, 285)},
        {Setting::ThumbnailPath, &Form1::LabelThumbnailPath, "LabelThumbnailPath", twips(240, 2040, 3135, 255),
         &Form1::TextThumbnailPath, "TextThumbnailPath", twips(240, 2280, 3255, 285)},
        {Setting::HTMLPrefix, &Form1::Label10, "Label10", twips(240, 2640, 3255, 255), &Form1::TextHTMLPrefix,
         "TextHTMLPrefix", twips(240, 2880, 3255, 285)},
        {Setting::IndentValue, &Form1::LabelIndentValue, "LabelIndentValue", twips(840, 3240, 2655, 255),
         &Form1::TextIndentValue, "TextIndentValue", twips(240, 3240, 495, 285)},
        {Setting::CaptionLines, &Form1::LabelCaptionLines, "LabelCaptionLines", twips(840, 3600, 2655, 255),
         &Form1::TextCaptionLines, "TextCaptionLines", twips(240, 3600, 495, 285)},
    });

    // Given in pixels, as the frame is 2 high and starts one pixel above its nominal place: 3960 /
    // 15 is 264, so it fills rows 263 and 264, from x 8 and 328 wide.
    Line1 = place(new QFrame(this), "Line1", QRect(120 / 15, 3960 / 15 - 1, (5040 - 120) / 15, 2));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    addSettingControls({
        {Setting::PrefixLength, &Form1::Label8, "Label8", twips(960, 4080, 2655, 255), &Form1::TextPrefixLength,
         "TextPrefixLength", twips(240, 4080, 615, 285)},
        {Setting::IndexLink, &Form1::Label9, "Label9", twips(240, 4440, 1215, 255), &Form1::TextIndexLink,
         "TextIndexLink", twips(240, 4680, 4095, 285)},
        {Setting::PhotoPageTitle, &Form1::Label7, "Label7", twips(240, 5040, 4095, 255), &Form1::TextPhotoPageTitle,
         "TextPhotoPageTitle", twips(240, 5280, 4095, 285)},
        {Setting::GraphicsPathInput, &Form1::Label1, "Label1", twips(240, 5640, 4095, 255),
         &Form1::TextGraphicsPathInput, "TextGraphicsPathInput", twips(240, 5880, 4095, 285)},
        {Setting::ThumbnailsPathInput, &Form1::Label2, "Label2", twips(240, 6240, 3135, 255),
         &Form1::TextThumbnailsPathInput, "TextThumbnailsPathInput", twips(240, 6480, 4095, 285)},
        {Setting::ThumbnailSuffix, &Form1::Label3, "Label3", twips(240, 6840, 4095, 255), &Form1::TextThumbnailSuffix,
         "TextThumbnailSuffix", twips(240, 7080, 4095, 285)},
    });
}

void Form1::createRunButtons()
{
    CommandReadGraphicsDirectory = addButton("CommandReadGraphicsDirectory", QStringLiteral("Read Graphics Directory"),
                                             twips(240, 7440, 1095, 735));
    // The longest button caption, with only 137 by 49 pixels for the whole button, so it relies on
    // wrapping and on the fitted font size. A longer text here can make the font of the whole
    // window smaller.
    CommandStartIndividualPages = addButton(
        "CommandStartIndividualPages", QStringLiteral("Create Page for Each Photo, Generate Thumbnail Code at Right"),
        twips(1440, 7440, 2055, 735));
    CommandStartSlideshow = addButton("CommandStartSlideshow", QStringLiteral("Create Slideshow List"),
                                      twips(3600, 7440, 975, 735));
    Label4 = addLabel("Label4", QStringLiteral("Current Photo"), twips(240, 8280, 2535, 255));
    // This box is not a setting: it has no slot in m_settingBoxes, so saving and loading a
    // configuration pass it by.
    TextCurrentPhoto = addTextBox("TextCurrentPhoto", QStringLiteral("Text2"), twips(240, 8520, 2535, 285), Label4);
}

void Form1::createFileListColumn()
{
    Label5 = addLabel("Label5", QStringLiteral("File List"), twips(4680, 120, 3135, 255));
    Command1 = addButton("Command1", QStringLiteral("Clear File List"), twips(5640, 120, 2055, 255));
    TextFileList = place(new MultiLineBox(this), "TextFileList", twips(4680, 360, 3135, 7455));
    nameBoxByLabel(TextFileList, Label5);

    // The check box shows its own caption and has no separate label, so addSettingControls cannot
    // make it. Its caption and starting state still come from the settings table.
    const SettingEntry &checkBox = settingEntry(Setting::CheckIntermediate);
    CheckIntermediate = place(new QCheckBox(checkBox.caption.toString(), this), "CheckIntermediate",
                              twips(4800, 7920, 4575, 255));
    CheckIntermediate->setChecked(checkBox.startingChecked);
    addSettingControls({
        {Setting::IntermediateSuffix, &Form1::Label11, "Label11", twips(4800, 8280, 5415, 255),
         &Form1::TextIntermediateSuffix, "TextIntermediateSuffix", twips(4800, 8520, 3975, 285)},
    });
}

void Form1::createOutputColumn()
{
    Label6 = addLabel("Label6", QStringLiteral("HTML Output to Copy and Paste"), twips(7920, 120, 2895, 255));
    CommandClearTextDebug = addButton("CommandClearTextDebug", QStringLiteral("Clear Output Box"),
                                      twips(10440, 120, 1695, 255));
    // The rightmost control: it starts at x 528 and is 585 wide, so it ends at 1113, inside the
    // 1131 pixels the constructor gives the window.
    TextDebug = place(new MultiLineBox(this), "TextDebug", twips(7920, 360, 8775, 7455));
    TextDebug->setText(QStringLiteral("Text1"));
    nameBoxByLabel(TextDebug, Label6);

    // The buttons lie over the right part of their labels' areas.
    Command1->raise();
    CommandClearTextDebug->raise();
}
