#pragma once
#include <QDateTime>
#include <QString>

// The DICOM converter and sender of the conversion run, on DCMTK.
namespace imaging {

// The converter's fourteen arguments, in its order.
struct DicomImageArgs {
    QString outputPath;      // 1 the file to write
    QString sourcePath;      // 2 the captured frame, a BMP file
    QString examNumber;      // 3 written as the patient id
    QString patientName;     // 4
    QString age;             // 5 the number alone; not written, its unit being unknown
    QString institution;     // 6
    QString sex;             // 7 男 / 女 / other
    QString studyId;         // 8
    QString seriesId;        // 9
    QString seriesNumber;    // 10
    QString modality;        // 11
    QString date;            // 12 yyyy-MM-dd, the file's own moment (content date)
    QString time;            // 13 HH:mm:ss (content time)
    QString instanceNumber;  // 14 the file number
};

// What the files of one series share beside the arguments: the study's UID
// and moment, fixed when the study begins, and the series' UID and moment,
// fixed once a run.
struct DicomStudySeries {
    QString studyUid;
    QDateTime studyTime;  // StudyDate, StudyTime
    QString seriesUid;
    QDateTime seriesTime;  // SeriesDate, SeriesTime
};

// A new globally unique DICOM UID.
QString NewDicomUid();

// Writes a Secondary Capture image (Part 10 file, Explicit VR Little Endian,
// UTF-8 texts, the values as the caller has checked them) of the BMP as 8-bit RGB at args.outputPath, never over an
// existing file. Nonzero when the file has been written; 0 on failure, with
// the reason in error, and no file left behind.
short Coverttodcm(const DicomImageArgs& args, const DicomStudySeries& series, QString* error = nullptr);

// The sex as the DICOM code: 男 M, 女 F, anything else O.
QString DicomSexCode(const QString& sex);

// Sends one DICOM file by C-STORE in an association of its own to
// host:port, calledAe being the receiver's AE title and callingAe ours.
// Nonzero when the receiver reported the file stored (success or a warning
// status); 0 on any failure, with the reason in error.
int dcmfileSend(const QString& host, qint32 port, const QString& calledAe, const QString& callingAe,
                const QString& file, QString* error = nullptr);

// Time limits of one send, in seconds: connecting, association messages,
// the store exchange.
struct SendTimeouts {
    int connect = 15;
    int association = 30;
    int store = 60;
};
void SetSendTimeouts(const SendTimeouts& timeouts);

}  // namespace imaging
