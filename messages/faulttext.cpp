/*
 * Words a fault by handing the alternative that its variant holds to the text function for that
 * kind.
 */
#include "messages/faulttext.h"

namespace {

// std::visit compiles only when every alternative of Fault can be passed here, so a new kind needs
// an overload too.
struct Wording {
    QString operator()(const FileFault &fault) const { return fileFaultText(fault); }
    QString operator()(const ConfigurationFault &fault) const { return configurationFaultText(fault); }
    QString operator()(const ListFault &fault) const { return listFaultText(fault); }
    QString operator()(const PageFault &fault) const { return pageFaultText(fault); }
    QString operator()(const ThumbnailFault &fault) const { return thumbnailFaultText(fault); }
    QString operator()(const CommandFault &fault) const { return commandFaultText(fault); }
    QString operator()(const InitFault &fault) const { return initFaultText(fault); }
};

}  // namespace

QString faultText(const Fault &fault)
{
    return std::visit(Wording{}, fault);
}
