#include "app/form1.h"

#include "app/multilinebox.h"
#include "app/windowrunhost.h"
#include "runs/directoryreading.h"
#include "runs/pagesrun.h"
#include "runs/slideshowrun.h"

// The three runs, each started by its button with the settings as the boxes
// hold them at the click.

void Form1::ReadDirectory()
{
    WindowRunHost host(*this);
    readDirectory(currentConfiguration(), host);
}

void Form1::PhotoPagesRun()
{
    WindowRunHost host(*this);
    // The configuration file last saved or opened is the site's too.
    photoPagesRun(currentConfiguration(), TextFileList->text(), host, PagesWriting::AsMeasured, {},
                  {{KeptFile::Configuration, m_configurationFile}});
}

void Form1::SlideshowRun()
{
    WindowRunHost host(*this);
    slideshowRun(currentConfiguration(), TextFileList->text(), host);
}
