#pragma once
// A print job sent to the editor as the frame sends it, into an enhanced
// metafile instead of a printer, and the drawing read back record by record.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/settings/config_defaults.h"
#include "editor/view/command_ids.h"
#include "editor/view/editor_protocol.h"
#include "support/editor_window.h"
#include "support/stored_config.h"

struct PrintedChar {
    wchar_t c;
    int x;
    int y;
    int advance;  // the width the metafile recorded for it
    std::wstring face;
};

// One StartPage: the white area filled first, then every character drawn on it.
struct PrintedPage {
    RECT area;
    std::vector<PrintedChar> chars;
};

struct PaperSetup {
    short paperSize = DMPAPER_A4;
    short orientation = DMORIENT_PORTRAIT;
    short paperLength = 0;
    short paperWidth = 0;
};

inline std::vector<PrintedPage> ReadPages(HENHMETAFILE metafile)
{
    std::vector<BYTE> bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    std::vector<PrintedPage> pages;
    std::map<DWORD, std::wstring> fonts;
    std::wstring face;
    for (size_t at = 0; at + sizeof(EMR) <= bits.size();) {
        const EMR* record = reinterpret_cast<const EMR*>(&bits[at]);
        if (record->nSize < sizeof(EMR)) break;
        switch (record->iType) {
        case EMR_EXTCREATEFONTINDIRECTW: {
            const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            fonts[font->ihFont] = font->elfw.elfLogFont.lfFaceName;
            break;
        }
        case EMR_SELECTOBJECT: {
            const auto* select = reinterpret_cast<const EMRSELECTOBJECT*>(record);
            if (fonts.count(select->ihObject)) face = fonts[select->ihObject];
            break;
        }
        case EMR_BITBLT: {
            const auto* blt = reinterpret_cast<const EMRBITBLT*>(record);
            if (blt->cbBmiSrc == 0) {
                pages.emplace_back();
                pages.back().area = {blt->xDest, blt->yDest, blt->xDest + blt->cxDest, blt->yDest + blt->cyDest};
            }
            break;
        }
        case EMR_EXTTEXTOUTW: {
            const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
            const wchar_t* chars = reinterpret_cast<const wchar_t*>(&bits[at + text->emrtext.offString]);
            const INT* dx = text->emrtext.offDx ? reinterpret_cast<const INT*>(&bits[at + text->emrtext.offDx]) : nullptr;
            if (pages.empty()) pages.emplace_back();
            for (DWORD k = 0; k < text->emrtext.nChars; ++k)
                pages.back().chars.push_back({chars[k], text->emrtext.ptlReference.x, text->emrtext.ptlReference.y,
                                              dx ? dx[k] : 0, face});
            break;
        }
        }
        at += record->nSize;
    }
    return pages;
}

// Print faces that exist under Wine and differ: UKIJ Tuz Tom (from the UKIJ
// fonts) draws real Uyghur letters, Liberation Sans the rest.
inline ConfigBlock RealFontsConfig()
{
    ConfigBlock config = {};
    SetConfigDefaults(&config);
    wcscpy(config.uyghurFace, L"UKIJ Tuz Tom");
    wcscpy(config.latinFace, L"Liberation Sans");
    config.fontSize = 12.0;
    return config;
}

class PrintJobTest : public ::testing::Test {
protected:
    PrintJobTest() = default;
    // The editor starts with `config` in place of what is stored.
    explicit PrintJobTest(const ConfigBlock& config) : stored(new StoredConfig(config))
    {
        EXPECT_TRUE(stored->Written());
    }

    // Prints the loaded document through command 506 into a metafile.
    std::vector<PrintedPage> Print(const PaperSetup& paper, DWORD flags = 0, WORD fromPage = 0, WORD toPage = 0)
    {
        HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(dc, nullptr);
        HGLOBAL devModeHandle = GlobalAlloc(GHND, sizeof(DEVMODEW));
        auto* devMode = static_cast<DEVMODEW*>(GlobalLock(devModeHandle));
        devMode->dmSize = sizeof(DEVMODEW);
        devMode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        devMode->dmOrientation = paper.orientation;
        devMode->dmPaperSize = paper.paperSize;
        devMode->dmPaperLength = paper.paperLength;
        devMode->dmPaperWidth = paper.paperWidth;
        GlobalUnlock(devModeHandle);

        PRINTDLGW pd = {};
        pd.lStructSize = sizeof(pd);
        pd.hDC = dc;
        pd.hDevMode = devModeHandle;
        pd.Flags = PD_RETURNDC | flags;
        pd.nFromPage = fromPage;
        pd.nToPage = toPage;
        SendMessageW(host.window, WM_EDITOR_COMMAND, IDM_HOJJET_BESISH, reinterpret_cast<LPARAM>(&pd));
        // The device mode was only read: it can still be locked and freed.
        EXPECT_EQ(GlobalFlags(devModeHandle) & GMEM_LOCKCOUNT, 0u);
        GlobalFree(devModeHandle);
        HENHMETAFILE metafile = CloseEnhMetaFile(dc);
        std::vector<PrintedPage> pages = ReadPages(metafile);
        DeleteEnhMetaFile(metafile);
        return pages;
    }

    // Made before the editor, which reads the settings when it is made.
    std::unique_ptr<StoredConfig> stored;
    EditorWindowHost host;
};
