#include "metadata/photometadata.h"

#include "metadata/exiv2fields.h"
#include "metadata/heldmemory.h"
#include "metadata/jpegsegments.h"
#include "metadata/metadatafilebytes.h"
#include "metadata/xmpleftunread.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <mutex>
#include <new>

namespace {

std::mutex g_xmpToolkit;

void lockXmpToolkit(void *mutex, bool lock)
{
    auto *toolkit = static_cast<std::mutex *>(mutex);
    if (lock)
        toolkit->lock();
    else
        toolkit->unlock();
}

// Once, before the first read on any thread: exiv2 says nothing on standard
// error, and the XMP toolkit, which cannot start up on several threads at
// once, is started with a lock for the namespaces that packets register.
void prepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockXmpToolkit, &g_xmpToolkit);
    });
}

MetadataFault faultOf(MetadataFault::What what, std::string detail = {})
{
    MetadataFault fault;
    fault.what = what;
    fault.detail = std::move(detail);
    return fault;
}

void addTo(MetadataPrivacy &privacy, const MetadataPrivacy &more)
{
    privacy.gpsInExif = privacy.gpsInExif || more.gpsInExif;
    for (const SerialNumberFound &found : more.serialNumbers) {
        if (std::find(privacy.serialNumbers.begin(), privacy.serialNumbers.end(), found) == privacy.serialNumbers.end())
            privacy.serialNumbers.push_back(found);
    }
}

// exiv2 reads a JPEG's first Exif block only; a position or a serial number
// in a later one is published with the photo all the same.
void addLaterExifBlocks(MetadataPrivacy &privacy, const unsigned char *data, std::size_t size)
{
    const std::vector<std::pair<std::size_t, std::size_t>> blocks = jpegExifBlocks(data, size);
    for (std::size_t k = 1; k < blocks.size(); ++k) {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, data + blocks[k].first, std::uint32_t(blocks[k].second));
        addTo(privacy, privacyOf(exif, Exiv2::XmpData()));
    }
}

// Whether exiv2 knows the format of the bytes. Some of its format tests read
// past the end of a short buffer and throw: no format of theirs either.
bool exiv2KnowsFormat(const unsigned char *data, std::size_t size)
{
    try {
        return Exiv2::ImageFactory::getType(data, long(size)) != Exiv2::ImageType::none;
    } catch (...) {
        return false;
    }
}

PhotoMetadata readWithExiv2(const unsigned char *data, std::size_t size)
{
    const auto image = Exiv2::ImageFactory::open(data, long(size));
    image->readMetadata();
    PhotoMetadata metadata;
    metadata.privacy = privacyOf(image->exifData(), image->xmpData());
    // xmpPacket() writes the packet anew from the properties read, when
    // there are any: only asked for when there are none.
    if (image->xmpData().empty())
        addRefusedXmp(metadata.privacy, image->xmpPacket());
    if (image->imageType() == Exiv2::ImageType::jpeg) {
        addLaterExifBlocks(metadata.privacy, data, size);
        addExtendedXmp(metadata.privacy, data, size);
    }
    metadata.texts = textsOf(image->exifData(), image->iptcData(), image->xmpData());
    metadata.dateTaken = dateTakenOf(image->exifData(), image->xmpData());
    return metadata;
}

}  // namespace

MetadataResult readPhotoMetadata(const unsigned char *data, std::size_t size)
{
    prepareExiv2();
    if (data == nullptr || size == 0 || size > std::size_t(LONG_MAX))
        return faultOf(MetadataFault::What::UnknownFormat);
    // Everything exiv2 allocates is counted, and all it throws is caught: its
    // own errors, the XMP toolkit's (no std::exception), and the refusal of
    // the limit, which it meets as std::bad_alloc.
    // A refusal that exiv2 caught and turned into an error of its own, or
    // went on after, is still a refusal.
    HeldMemoryLimit limit(kMetadataHeldCap);
    const auto unreadable = [&limit](const char *reason) {
        limit.lift();
        return limit.refused() ? faultOf(MetadataFault::What::TooMuchToHold)
                               : faultOf(MetadataFault::What::Unreadable, reason);
    };
    try {
        if (!exiv2KnowsFormat(data, size))
            return faultOf(MetadataFault::What::UnknownFormat);
        PhotoMetadata metadata = readWithExiv2(data, size);
        limit.lift();
        if (limit.refused())
            return faultOf(MetadataFault::What::TooMuchToHold);
        return metadata;
    } catch (const std::bad_alloc &) {
        return unreadable("out of memory");
    } catch (const Exiv2::AnyError &error) {
        return unreadable(error.what());
    } catch (const std::exception &error) {
        return unreadable(error.what());
    } catch (...) {
        return unreadable("the XMP packet cannot be parsed");
    }
}

MetadataResult readPhotoMetadataFile(const std::string &path)
{
    std::variant<MetadataFileBytes, MetadataFault> read = readMetadataFileBytes(path, kMetadataFileCap);
    if (auto *fault = std::get_if<MetadataFault>(&read))
        return *fault;
    const MetadataFileBytes &file = std::get<MetadataFileBytes>(read);
    MetadataResult result = readPhotoMetadata(file.bytes.data(), file.bytes.size());
    if (auto *fault = std::get_if<MetadataFault>(&result))
        fault->cutAtCap = file.cutAtCap && fault->what == MetadataFault::What::Unreadable;
    return result;
}
