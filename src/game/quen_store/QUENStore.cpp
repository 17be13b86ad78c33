#include "quen_store/QUENStore.h"

#include "dorv/will/DateObject.h"
#include "runtime/core/display_object_container.h"
#include "runtime/core/log.h"

namespace quen_store {

QUENStore::QUENStore(double width, double height, rt::DisplayObjectContainer& parent, const std::string& gameId)
    : dataManager(std::make_shared<dorv::wit::DataManager>("QUEN_STORE_" + gameId)),
      structure(std::make_shared<dorv::wit::Structure>(width, height)) {
    dorv::will::DateObject firstDate;
    firstDate.setDate(0, 0, 0, 4, 5, 2000);
    dataManager->initData(REWARD_DATE_KEY, firstDate.toRecord());
    structure->dataManager = dataManager;
    structure->setName("quenStore");
    parent.addChild(structure);
}

void QUENStore::startRoulette() { rt::trace("##! Call initialiseRoulette first !"); }

}  // namespace quen_store
