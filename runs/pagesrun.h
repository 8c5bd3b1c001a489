#pragma once

#include "config/configuration.h"
#include "runs/pageover.h"
#include "runs/runhost.h"
#include "runs/runresult.h"
#include "runs/sitetemplates.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The photo pages run: parses listText (the photo list, lines broken by CR LF)
// and, for each entry in list order, measures its photo, writes its page into
// GraphicsPathInput (whole, over any old file of its name; one that holds the
// same bytes already is left untouched), measures its
// thumbnail and appends its index block; then "End" and the count line.
// The directories, the index link, the title, the prefix and Indent are taken
// from settings once; the check box, the caption count and the two web paths
// anew for every entry (host.liveSettings).
// Fails before writing anything when a number setting has no value, the list
// cannot be read, two entries would share a page, or the photo directory is
// unusable; fails at an entry whose page cannot be written, with every page
// before it whole and nothing appended for it. Images that measure 0 x 0 are
// told once at the end (ImagesNotMeasured) and set imagesUnmeasured.
// With Writing::AllMeasuredFirst, every photo and thumbnail is measured
// before the first page is written, and when any measures 0 x 0 the run
// fails having written nothing, telling ImagesNotMeasured with nothingWritten
// and every such image named (imagesUnmeasured is set).
// The pages and the blocks are the site's templates filled when templates
// names them or the current folder holds them (loadSiteTemplates), told after
// the closing lines (TemplatesUsed); a template that cannot be read or does
// not compile fails the run before anything is written (TemplateNotUsable).
// A page that would be written over a file that is no photo page (a
// template, a page that holds the marker lines, one of runFiles: see
// pageOverKeptFile) fails the run before anything is written too, a
// thumbnail included (PageOverTemplate, PageOverKeptFile).
// The entries whose image name leftOut holds are left out of the run, as if
// the list did not hold them (parsedList): no page, no block, and the pages
// beside them link past them. A finished run counts its pages that held their
// bytes already (pagesUnchanged).
enum class PagesWriting { AsMeasured, AllMeasuredFirst };
RunResult photoPagesRun(const Configuration &settings, const QString &listText, RunHost &host,
                        PagesWriting writing = PagesWriting::AsMeasured, const TemplateFiles &templates = {},
                        const std::vector<RunFile> &runFiles = {}, const QStringList &leftOut = {});

// The fact with which photoPagesRun would refuse to write a page over a file
// that is no photo page, for a front end that writes other files before the
// run (build, its list and thumbnails); nullopt when no page would, and also
// when the run would fail for another reason, which it tells itself.
// Writes nothing and tells nothing.
std::optional<RunMessage> pagesOverKeptFile(const Configuration &settings, const QString &listText,
                                            const TemplateFiles &templates, const std::vector<RunFile> &runFiles,
                                            const QStringList &leftOut = {});
