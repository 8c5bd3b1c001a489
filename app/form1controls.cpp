#include "app/form1.h"

#include "app/multilinebox.h"
#include "app/wrappingbutton.h"
#include "config/startingconfiguration.h"
#include "messages/settingcaptions.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

// The window's controls, column by column, at their fixed places.

namespace {

// Places in the window are given in twips, 15 to a pixel at 96 dots per inch.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

template<typename Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

QLabel *Form1::addLabel(const char *name, const QString &caption, const QRect &geometry)
{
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
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    m_labels.insert(box, label);
}

QPushButton *Form1::addButton(const char *name, const QString &caption, const QRect &geometry)
{
    return place(new WrappingButton(caption, this), name, geometry);
}

void Form1::createControls()
{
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

void Form1::createSettingsColumn()
{
    const Configuration starting = startingConfiguration();
    LabelFileType = addLabel("LabelFileType", settingCaption(u"FileType"), twips(240, 840, 1095, 255));
    TextFileType = addTextBox("TextFileType", starting.FileType, twips(240, 1080, 1815, 285),
                              LabelFileType);
    LabelGraphicsPath = addLabel("LabelGraphicsPath", settingCaption(u"GraphicsPath"),
                                 twips(240, 1440, 3015, 255));
    TextGraphicsPath = addTextBox("TextGraphicsPath", starting.GraphicsPath,
                                  twips(240, 1680, 3255, 285), LabelGraphicsPath);
    LabelThumbnailPath = addLabel("LabelThumbnailPath", settingCaption(u"ThumbnailPath"),
                                  twips(240, 2040, 3135, 255));
    TextThumbnailPath = addTextBox("TextThumbnailPath", starting.ThumbnailPath,
                                   twips(240, 2280, 3255, 285), LabelThumbnailPath);
    Label10 = addLabel("Label10", settingCaption(u"HTMLPrefix"), twips(240, 2640, 3255, 255));
    TextHTMLPrefix = addTextBox("TextHTMLPrefix", starting.HTMLPrefix, twips(240, 2880, 3255, 285), Label10);
    LabelIndentValue = addLabel("LabelIndentValue", settingCaption(u"IndentValue"), twips(840, 3240, 2655, 255));
    TextIndentValue = addTextBox("TextIndentValue", starting.IndentValue, twips(240, 3240, 495, 285),
                                 LabelIndentValue);
    LabelCaptionLines = addLabel("LabelCaptionLines", settingCaption(u"CaptionLines"),
                                 twips(840, 3600, 2655, 255));
    TextCaptionLines = addTextBox("TextCaptionLines", starting.CaptionLines, twips(240, 3600, 495, 285),
                                  LabelCaptionLines);

    Line1 = place(new QFrame(this), "Line1", QRect(120 / 15, 3960 / 15 - 1, (5040 - 120) / 15, 2));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    Label8 = addLabel("Label8", settingCaption(u"PrefixLength"), twips(960, 4080, 2655, 255));
    TextPrefixLength = addTextBox("TextPrefixLength", starting.PrefixLength, twips(240, 4080, 615, 285), Label8);
    Label9 = addLabel("Label9", settingCaption(u"IndexLink"), twips(240, 4440, 1215, 255));
    TextIndexLink = addTextBox("TextIndexLink", starting.IndexLink, twips(240, 4680, 4095, 285), Label9);
    Label7 = addLabel("Label7", settingCaption(u"PhotoPageTitle"), twips(240, 5040, 4095, 255));
    TextPhotoPageTitle = addTextBox("TextPhotoPageTitle", starting.PhotoPageTitle,
                                    twips(240, 5280, 4095, 285), Label7);
    Label1 = addLabel("Label1", settingCaption(u"GraphicsPathInput"),
                      twips(240, 5640, 4095, 255));
    TextGraphicsPathInput = addTextBox("TextGraphicsPathInput", starting.GraphicsPathInput,
                                       twips(240, 5880, 4095, 285), Label1);
    Label2 = addLabel("Label2", settingCaption(u"ThumbnailsPathInput"),
                      twips(240, 6240, 3135, 255));
    TextThumbnailsPathInput = addTextBox("TextThumbnailsPathInput", starting.ThumbnailsPathInput,
                                         twips(240, 6480, 4095, 285), Label2);
    Label3 = addLabel("Label3", settingCaption(u"ThumbnailSuffix"), twips(240, 6840, 4095, 255));
    TextThumbnailSuffix = addTextBox("TextThumbnailSuffix", starting.ThumbnailSuffix, twips(240, 7080, 4095, 285), Label3);
}

void Form1::createRunButtons()
{
    CommandReadGraphicsDirectory = addButton("CommandReadGraphicsDirectory",
                                                 QStringLiteral("Read Graphics Directory"),
                                                 twips(240, 7440, 1095, 735));
    CommandStartIndividualPages = addButton(
        "CommandStartIndividualPages",
        QStringLiteral("Create Page for Each Photo, Generate Thumbnail Code at Right"),
        twips(1440, 7440, 2055, 735));
    CommandStartSlideshow = addButton("CommandStartSlideshow", QStringLiteral("Create Slideshow List"),
                                          twips(3600, 7440, 975, 735));
    Label4 = addLabel("Label4", QStringLiteral("Current Photo"), twips(240, 8280, 2535, 255));
    TextCurrentPhoto = addTextBox("TextCurrentPhoto", QStringLiteral("Text2"), twips(240, 8520, 2535, 285),
                                  Label4);
}

void Form1::createFileListColumn()
{
    const Configuration starting = startingConfiguration();
    Label5 = addLabel("Label5", QStringLiteral("File List"), twips(4680, 120, 3135, 255));
    Command1 = addButton("Command1", QStringLiteral("Clear File List"), twips(5640, 120, 2055, 255));
    TextFileList = place(new MultiLineBox(this), "TextFileList", twips(4680, 360, 3135, 7455));
    nameBoxByLabel(TextFileList, Label5);

    CheckIntermediate = place(new QCheckBox(settingCaption(u"CheckIntermediate"), this),
                              "CheckIntermediate", twips(4800, 7920, 4575, 255));
    Label11 = addLabel("Label11",
                       settingCaption(u"IntermediateSuffix"),
                       twips(4800, 8280, 5415, 255));
    TextIntermediateSuffix = addTextBox("TextIntermediateSuffix", starting.IntermediateSuffix,
                                        twips(4800, 8520, 3975, 285), Label11);
}

void Form1::createOutputColumn()
{
    Label6 = addLabel("Label6", QStringLiteral("HTML Output to Copy and Paste"), twips(7920, 120, 2895, 255));
    CommandClearTextDebug = addButton("CommandClearTextDebug", QStringLiteral("Clear Output Box"),
                                      twips(10440, 120, 1695, 255));
    TextDebug = place(new MultiLineBox(this), "TextDebug", twips(7920, 360, 8775, 7455));
    TextDebug->setText(QStringLiteral("Text1"));
    nameBoxByLabel(TextDebug, Label6);

    // The buttons lie over the right part of their labels' areas.
    Command1->raise();
    CommandClearTextDebug->raise();
}
