// The help contexts of the form window's input lines, which the field
// table (formfields.h) gives each field. 2001..3000 are the form window's;
// from 2009 to 2041 a context also selects the default list of its line.
// The program's other help contexts follow from 3001 (quillbox/common/commands.h).
#pragma once

#include <cstdint>

enum : std::uint16_t {
    hcNoHelp = 0,  // a line without help of its own (the framework's hcNoContext)

    hcEditForm = 2001,
    hcLastEditForm = 3000,

    hcAddressList = 2009,  // Name, City, Street, Phone and Fax share it
    hcSystemTypeList = 2010,
    hcMonitorList = 2011,
    hcKeyboardList = 2012,
    hcMouseList = 2013,
    hcPrinterList = 2014,
    hcOther1List = 2015,
    hcOther2List = 2016,
    hcOther3List = 2017,
    hcFirstDesignationList = 2018,  // + the row's index, CaseRow 0 .. Extra3Row 11
    hcLastDesignationList = 2029,
    hcFirstSupplierList = 2030,  // + the row's index
    hcLastSupplierList = 2041,
    hcFirstDefaultList = hcAddressList,
    hcLastDefaultList = hcLastSupplierList,
};
