#pragma once

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

#include <memory>

namespace ysmar::platform {

// A display object that shows a bitmap with its top-left corner at the origin.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : data_(std::move(data)) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { data_ = std::move(data); }

    const BitmapData* bitmapContent() const override { return data_.get(); }

private:
    std::shared_ptr<BitmapData> data_;
};

}  // namespace ysmar::platform
