#pragma once

#include "platform/Sprite.h"
#include "ui/ScrollList.h"
#include "ui/Spinner.h"
#include "ui/Text.h"
#include "ui/TextField.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar {
class CustomFollower;
class FollowerType;
}  // namespace ysmar

namespace ysmar::ui {

// The species designer of the lab: name, description, look, one or two element types,
// power, alignment, the four base stats and four skills, with the strength rating kept up
// to date. It accepts a species only when the rating lies within the bounds and the name is
// set and free, and then hands it to its creator; paying and keeping it are the creator's.
class CreateFollower : public ScrollList {
public:
    static constexpr int MIN_STRENGTH = 2;
    static constexpr int MAX_STRENGTH = 7;

    CreateFollower(std::function<void(std::shared_ptr<FollowerType>)> onCreate,
                   std::shared_ptr<CustomFollower> image = nullptr);

    // The species being designed.
    std::shared_ptr<FollowerType> type;
    std::shared_ptr<TextField> fname;
    std::shared_ptr<platform::Sprite> icon;
    std::shared_ptr<Text> strength;
    std::shared_ptr<platform::Sprite> type1;
    std::shared_ptr<platform::Sprite> type2;
    std::shared_ptr<platform::Sprite> skills;
    std::shared_ptr<platform::Sprite> desc;
    std::shared_ptr<platform::Sprite> power;
    std::shared_ptr<platform::Sprite> alignment;
    std::shared_ptr<Spinner> mana;

    virtual void setDifficulty();
    virtual void changeImage();
    virtual void updateImage(std::shared_ptr<CustomFollower> look);
    virtual void setDesc(const std::string& text);
    virtual void createDesc();
    virtual void updateType(platform::Sprite& row, int slot);
    virtual void createType(int slot);
    virtual void setType(int slot, int value);
    virtual void setPower(int p);
    virtual void createPower();
    virtual void setAlign(int a);
    virtual void createAlign();
    virtual void updateStats();
    virtual void setSkill(int slot, int id);
    virtual void updateSkills();
    virtual void updateHP(Spinner& s);
    virtual void updateMP(Spinner& s);
    virtual void updateSKL(Spinner& s);
    virtual void updateDEF(Spinner& s);
    // "Done" or Enter in the name field.
    virtual void accept();

    // An "ERROR:" box in the designer's style, word-wrapped to 30 columns.
    static void showError(const std::string& message);

protected:
    void created() override;

private:
    // A clickable row: a solid panel around a label at its origin; act runs on a click that
    // ends no drag of the list.
    std::shared_ptr<platform::Sprite> addRow(double x, double y, int w, int h, std::function<void()> act);
    void setLabel(platform::Sprite& row, const std::string& label);
    void onClick(platform::Sprite& target, std::function<void()> act);
    void drawIcon();

    std::function<void(std::shared_ptr<FollowerType>)> onCreate_;
};

}  // namespace ysmar::ui
