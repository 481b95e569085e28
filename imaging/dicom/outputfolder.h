#pragma once
#include <QString>

class QWidget;

// The DICOM output folder: the root test, the exam folders below it and the
// numbering of the files in them.
namespace imaging {

// The output root test: longer than one character, absolute, and its first
// folder existing ("/data" of "/data/dicom").
bool OutputRootUsable(const QString& root);
// The root with one trailing "/" dropped.
QString OutputRootWithoutSlash(const QString& root);

// An exam number that can be a folder of its own below the root: not ".",
// no "/", no "..", no control character. Others would place files outside
// the exam's folder. No backslash either: it would split the DICOM patient id.
bool ExamNumberIsFolderName(const QString& examNumber);

// Makes the folder with its missing parents. True when a folder stands at the
// path afterwards; false after a failure whose message ("number:description",
// title "错误") has been shown over parent. A file of that name is a failure.
bool CreatePaths(const QString& path, QWidget* parent);

// <folder>/image<n>.dcm.
QString DicomFilePath(const QString& folder, int n);
// The first number from n on whose file does not exist in the folder.
int NextFreeFileNumber(const QString& folder, int n);

}  // namespace imaging
