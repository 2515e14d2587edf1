#pragma once
// The text engine's duties in the platform's start, handed to the kit before
// it starts (the kit knows nothing of the game): registering the asset packs
// ahead of the loose files, filling the string table, and inflating "ZXML"
// containers wherever XML is read. The text engine owns the string table the
// platform hands out.
#include "platform/str.h"

class TPlatform;
class TStringTable;

class TextEngine {
public:
    // Installs the pack scanner, the string-table loader and the container
    // decompressor in the kit. Call before the platform starts.
    static void installPlatformHooks();

    // What the platform's start does for the string table: loads "strings.xml"
    // of the data root, then merges every file of the per-user and then of
    // the shared folder whose name begins with "string" and contains ".xml",
    // in the order the kit lists them.
    static void loadStartStrings(TPlatform& platform);

    // The platform's string table, made and handed to the platform when it
    // has none yet.
    static TStringTable* platformStringTable();
};
