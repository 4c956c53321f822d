/*
 * Parses the volume list with pugixml, keeping name and value pairs from the root's volume
 * children in document order.
 */
#include "platform/VolumeXml.h"

#include "platform/Trace.h"

#include <pugixml.hpp>

namespace ysmar::platform {

std::vector<VolumeXml::Entry> VolumeXml::parse(std::string_view xml) {
    std::vector<Entry> entries;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    // On failure the list is empty, and the trace line gives pugixml's reason and byte offset.
    if (!result) {
        trace(std::string("volume.xml: not readable XML (") + result.description() + " at offset " +
              std::to_string(result.offset) + ")");
        return entries;
    }
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node node : root.children("volume")) {
        pugi::xml_attribute name = node.attribute("name");
        pugi::xml_attribute value = node.attribute("value");
        // Only a missing attribute skips the element; an empty one is still kept.
        if (!name || !value) {
            continue;
        }
        entries.push_back({name.value(), value.value()});
    }
    return entries;
}

}  // namespace ysmar::platform
