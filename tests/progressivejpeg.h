#pragma once

// Progressive JPEGs made by libjpeg in memory, with the sampling, the order
// of scans and the restart interval a test asks for, and libjpeg's own
// reading of them: every block's DC coefficient, and the picture at 1/8.

#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

// The sampling factors of the first component (the others' are 1 x 1); one
// grey component; three stored as R, G and B (Adobe's transform 0).
struct JpegSampling {
    int horizontal = 1;
    int vertical = 1;
    bool grey = false;
    bool rgb = false;
};

// How the DC coefficients come: libjpeg's usual progression (all components'
// DC at once with its last bit held back, the AC scans, then that bit), one
// first DC scan per component, two refinement bits, one of them after every
// AC scan, the luma's DC alone and then both chroma's in one scan, or the
// first component's AC before the others' DC.
enum class DcLayout { Usual, PerComponent, TwoRefinements, ChromaTogether, AcBeforeOtherDc };

namespace progressivejpeg {

inline jpeg_scan_info scan(std::initializer_list<int> components, int ss, int se, int ah, int al)
{
    jpeg_scan_info info{};
    info.comps_in_scan = int(components.size());
    int k = 0;
    for (const int c : components)
        info.component_index[k++] = c;
    info.Ss = ss;
    info.Se = se;
    info.Ah = ah;
    info.Al = al;
    return info;
}

// The AC scans of every component, in one pass each.
inline void addAcScans(std::vector<jpeg_scan_info> &scans, int components)
{
    for (int c = 0; c < components; ++c)
        scans.push_back(scan({c}, 1, 63, 0, 0));
}

inline std::vector<jpeg_scan_info> scansOf(DcLayout layout, int components)
{
    std::vector<jpeg_scan_info> scans;
    const auto all = [components](int ah, int al) {
        return components == 1 ? scan({0}, 0, 0, ah, al) : scan({0, 1, 2}, 0, 0, ah, al);
    };
    switch (layout) {
    case DcLayout::Usual:
        break;
    case DcLayout::PerComponent:
        for (int c = 0; c < components; ++c)
            scans.push_back(scan({c}, 0, 0, 0, 0));
        addAcScans(scans, components);
        break;
    case DcLayout::ChromaTogether:
        scans.push_back(scan({0}, 0, 0, 0, 1));
        scans.push_back(scan({1, 2}, 0, 0, 0, 0));
        addAcScans(scans, components);
        scans.push_back(scan({0}, 0, 0, 1, 0));
        break;
    case DcLayout::AcBeforeOtherDc:
        scans.push_back(scan({0}, 0, 0, 0, 0));
        scans.push_back(scan({0}, 1, 63, 0, 0));
        scans.push_back(scan({1, 2}, 0, 0, 0, 0));
        scans.push_back(scan({1}, 1, 63, 0, 0));
        scans.push_back(scan({2}, 1, 63, 0, 0));
        break;
    case DcLayout::TwoRefinements:
        scans.push_back(all(0, 2));
        scans.push_back(all(2, 1));
        addAcScans(scans, components);
        for (int c = 0; c < components; ++c)
            scans.push_back(scan({c}, 0, 0, 1, 0));
        break;
    }
    return scans;
}

}  // namespace progressivejpeg

// picture (Format_RGB32) as a progressive JPEG at quality 90.
inline QByteArray progressiveJpeg(const QImage &picture, JpegSampling sampling, DcLayout layout, int restartMcus)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = sampling.grey ? 1 : 3;
    info.in_color_space = sampling.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (sampling.rgb)
        jpeg_set_colorspace(&info, JCS_RGB);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = c == 0 ? sampling.horizontal : 1;
        info.comp_info[c].v_samp_factor = c == 0 ? sampling.vertical : 1;
    }
    info.restart_interval = unsigned(restartMcus);
    jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans = progressivejpeg::scansOf(layout, info.num_components);
    if (!scans.empty()) {
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(picture.width()) * 3);
    while (info.next_scanline < info.image_height) {
        const QRgb *pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < picture.width(); ++x) {
            if (sampling.grey) {
                row[std::size_t(x)] = static_cast<unsigned char>(qGray(pixels[x]));
                continue;
            }
            row[std::size_t(x) * 3] = static_cast<unsigned char>(qRed(pixels[x]));
            row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(pixels[x]));
            row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(pixels[x]));
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// libjpeg's reading of a whole JPEG (one that it reads without complaint).
struct LibjpegReading {
    std::vector<std::vector<short>> dc;  // per component, block rows of width_in_blocks
    std::vector<int> blocksWide;
    QImage eighth;  // every scan decoded at 1/8: Format_RGB32, or Format_Grayscale8
};

inline LibjpegReading readWithLibjpeg(const QByteArray &jpeg)
{
    LibjpegReading reading;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    const auto open = [&] {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
        jpeg_read_header(&info, TRUE);
    };
    open();
    jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&info);
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        std::vector<short> values;
        for (JDIMENSION y = 0; y < component.height_in_blocks; ++y) {
            JBLOCKARRAY rows = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), coefficients[c],
                                                               y, 1, FALSE);
            for (JDIMENSION x = 0; x < component.width_in_blocks; ++x)
                values.push_back(rows[0][x][0]);
        }
        reading.dc.push_back(values);
        reading.blocksWide.push_back(int(component.width_in_blocks));
    }
    jpeg_destroy_decompress(&info);

    open();
    const bool grey = info.num_components == 1;
    info.out_color_space = grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.do_block_smoothing = FALSE;
    jpeg_start_decompress(&info);
    reading.eighth = QImage(int(info.output_width), int(info.output_height),
                            grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reading.eighth.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return reading;
}
