#include "meta/widgets/text_from_asset.h"

#include <gtest/gtest.h>

namespace TarvelonRunner {
namespace {

TEST(ReadableCopyrightTest, KeepsTheNoticesAndTheLicenceOfTheFontAsParagraphs) {
  constexpr const char* FILE = R"(Format: https://example.org/copyright-format/1.0/
Upstream-Name: fonts-sample

Files: *
Copyright: 2011-2020 Ann Author <ann@example.org>
           2015 Bo Builder
License: OFL-1.1
 ------------------------
 SAMPLE LICENSE Version 1
 ------------------------
 .
 PREAMBLE
 The goals are to share
 the fonts freely.
 .
 DISCLAIMER
 THE FONT IS PROVIDED "AS IS", WITHOUT
 WARRANTY OF ANY KIND.

Files: debian/*
Copyright: 2017 Pat Packager
License: GPL-2+
 Only the packaging.
)";
  // Dashed rules vanish, a lone dot becomes a blank line and wrapped lines are joined, so "The
  // goals are to share" and "the fonts freely." end up as one line, while a heading such as
  // PREAMBLE keeps its own.
  EXPECT_EQ(ReadableCopyright(FILE),
            "© 2011-2020 Ann Author <ann@example.org>\n© 2015 Bo Builder\n\n"
            "SAMPLE LICENSE Version 1\n\n"
            "PREAMBLE\nThe goals are to share the fonts freely.\n\n"
            "DISCLAIMER\nTHE FONT IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND.");
  // Text without the expected fields gives an empty string, not the input back.
  EXPECT_EQ(ReadableCopyright("not a copyright file"), "");
}

TEST(ReadableCopyrightTest, FindsTheTextOfALicenceThatTheFontsStanzaOnlyNamesAndTidiesItsNotices) {
  constexpr const char* FILE = R"(Format: https://example.org/copyright-format/1.0/

Files: *
Copyright:
  Copyright © 2020 Ann Author
  2021, Bo Builder
License: OFL-1.1

Files: debian/*
Copyright: 2017 Pat Packager
License: GPL-3+

License: GPL-3+
 Only the packaging.

License: OFL-1.1
 PREAMBLE
 The goals are to share.
)";
  EXPECT_EQ(ReadableCopyright(FILE), "© 2020 Ann Author\n© 2021, Bo Builder\n\nPREAMBLE\nThe goals are to share.");
}

}  // namespace
}  // namespace TarvelonRunner
