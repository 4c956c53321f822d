#include <gtest/gtest.h>

#include "platform/VolumeXml.h"

using ysmar::platform::VolumeXml;
using Entry = ysmar::platform::VolumeXml::Entry;

// VolumeXml::parse keeps only direct volume children of the root that carry both name and value,
// as strings in document order, with duplicates kept. Other elements, nested volumes, extra
// attributes and comments are skipped.
TEST(VolumeXml, ReadsVolumeChildrenAndSkipsIncompleteOnes) {
    const char* xml = R"(<?xml version="1.0"?>
<volumes>
  <volume name="drop" value="50"/>
  <volume name="Battle"/>
  <volume value="70"/>
  <sound name="click" value="20"/>
  <volume name="click" value="80" extra="x"><volume name="nested" value="1"/></volume>
  <!-- a comment -->
  <volume name="drop" value="60.5"/>
</volumes>)";
    std::vector<Entry> expected = {{"drop", "50"}, {"click", "80"}, {"drop", "60.5"}};
    EXPECT_EQ(VolumeXml::parse(xml), expected);
}

// Malformed, unclosed or childless documents must yield an empty list rather than a partial one or
// an exception.
TEST(VolumeXml, BrokenOrEmptyDocumentsGiveNoEntries) {
    for (const char* xml : {"", "<volumes><volume name=\"a\" value=\"1\">", "not xml at all", "<volumes/>"}) {
        EXPECT_TRUE(VolumeXml::parse(xml).empty()) << xml;
    }
}
