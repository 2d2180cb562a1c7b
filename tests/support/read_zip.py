#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Prints what an independent zip reader finds in an archive, one member a line.

Fields, tab-separated: raw name (hex), general-purpose flags, compression method,
the Unicode Path extra field of the local header and of the central directory
("none" or version:crc-matches:UTF-8 name in hex), content (hex). Exits non-zero
when the archive cannot be read or a member's CRC does not match.
"""
import struct
import sys
import zipfile
import zlib

UNICODE_PATH = 0x7075
LOCAL_HEADER = struct.Struct("<IHHHHHIIIHH")


def raw_name(info):
    # Without flag bit 11 zipfile decodes the name as code page 437, which maps
    # every byte, so encoding it again gives the stored bytes.
    return info.orig_filename.encode("utf-8" if info.flag_bits & 0x800 else "cp437")


def unicode_path(extra, name):
    while len(extra) >= 4:
        header, size = struct.unpack_from("<HH", extra)
        data = extra[4:4 + size]
        extra = extra[4 + size:]
        if header == UNICODE_PATH:
            version, crc = struct.unpack_from("<BI", data)
            matches = int(crc == zlib.crc32(name))
            return f"{version}:{matches}:{data[5:].hex()}"
    return "none"


def local_extra(archive, info):
    archive.seek(info.header_offset)
    fields = LOCAL_HEADER.unpack(archive.read(LOCAL_HEADER.size))
    name_length, extra_length = fields[9], fields[10]
    archive.read(name_length)
    return archive.read(extra_length)


def main(path):
    with zipfile.ZipFile(path) as archive, open(path, "rb") as raw:
        for info in archive.infolist():
            name = raw_name(info)
            print("\t".join([
                name.hex(),
                str(info.flag_bits),
                str(info.compress_type),
                unicode_path(local_extra(raw, info), name),
                unicode_path(info.extra, name),
                archive.read(info).hex(),
            ]))


if __name__ == "__main__":
    main(sys.argv[1])
